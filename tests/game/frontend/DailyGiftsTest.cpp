// The gift calendar: which days can be claimed, what a claim and a close do, and the advertisement on opening.
#include "MenuFixture.h"
#include "tests/support/ExpectMisuse.h"

#include <array>

namespace {

using menu_test::MenuTest;

using Days = std::array<bool, dailyGiftManagement::kDays>;

// One row for interactAbilityToggle: the days passed, the flags set beforehand and the flags
// expected afterwards. The arrays count from zero, so day n sits at index n - 1.
struct ToggleCase {
    const char* name;
    int daysPassed;
    Days before;  // the scene data's interactable flags
    Days after;
};

// Each row gets its own fixture, so flags changed for one row do not reach the next.
class Claimable : public MenuTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(Claimable, TheDaysUpToDaysPassedPlusOneBecomeInteractableAndNoneStopsBeing) {
    const ToggleCase& c = GetParam();
    notFirstStart(c.daysPassed);
    openHome();
    dailyGiftManagement& gifts = *home.gifts;
    // Written after openHome, so that the row decides the starting flags and not whatever opening
    // the menu left in them.
    for (std::size_t i = 0; i < c.before.size(); ++i) gifts.rewardAll[i]->setInteractable(c.before[i]);
    engine::LogCapture log;
    gifts.interactAbilityToggle();
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(gifts.rewardAll[i]->interactable(), c.after[i]) << "day " << i + 1;
    }
    // Rows with more days passed than the calendar has entries must end at the last entry without
    // logging an error.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

constexpr bool T = true;
constexpr bool F = false;

// The last day opened is daysPassed + 1, held to the seven entries: 3 opens days 1 to 4, and 10
// opens all seven. Huge is the largest int, where adding one would overflow. With -2 the last day
// would be -1, so nothing opens. NoneWithALaterDayAlreadyOpen shows that the toggle sets flags but
// does not clear them: day 7 stays open.
INSTANTIATE_TEST_SUITE_P(
    DaysPassed, Claimable,
    testing::Values(ToggleCase{"None", 0, {F, F, F, F, F, F, F}, {T, F, F, F, F, F, F}},
                    ToggleCase{"NoneWithALaterDayAlreadyOpen", 0, {F, F, F, F, F, F, T}, {T, F, F, F, F, F, T}},
                    ToggleCase{"Three", 3, {T, F, F, F, F, F, F}, {T, T, T, T, F, F, F}},
                    ToggleCase{"Six", 6, {T, F, F, F, F, F, F}, {T, T, T, T, T, T, T}},
                    ToggleCase{"Ten", 10, {T, F, F, F, F, F, F}, {T, T, T, T, T, T, T}},
                    ToggleCase{"Huge", 2147483647, {F, F, F, F, F, F, F}, {T, T, T, T, T, T, T}},
                    ToggleCase{"NegativeFromAnAlteredStore", -2, {F, F, F, F, F, F, F}, {F, F, F, F, F, F, F}}),
    [](const auto& info) { return std::string(info.param.name); });

// Claim and close are member pointers, so that one test body can drive seven separately named
// pairs of handlers; coins is what the claim adds.
struct DayCase {
    int day;
    void (dailyGiftManagement::*claim)();
    void (dailyGiftManagement::*close)();
    int coins;
};

class DayHandlers : public MenuTest, public testing::WithParamInterface<DayCase> {};

TEST_P(DayHandlers, AClaimShowsTheOverlayAndAddsTheCoinsAndACloseLeavesTheMarker) {
    const DayCase& c = GetParam();
    // Six days passed put day 7 within reach by the daysPassed + 1 rule, so the same setup serves
    // each row.
    notFirstStart(6);
    coins.persistantCoins = 1000;
    openHome();
    menu().dailyGiftButtonFunctionality();
    engine.step();
    dailyGiftManagement& gifts = *home.gifts;
    // Days count from one and the arrays from zero: day 5 is entry 4.
    const auto entry = static_cast<std::size_t>(c.day - 1);

    (gifts.*c.claim)();
    EXPECT_EQ(coins.persistantCoins, 1000 + c.coins);
    EXPECT_EQ(home.giftCoins->text, std::to_string(1000 + c.coins));
    for (std::size_t i = 0; i < gifts.congrats.size(); ++i) {
        // Comparing with i == entry checks two things at once: the claimed day's overlay is up,
        // and the other six stay down.
        EXPECT_EQ(gifts.congrats[i]->activeSelf(), i == entry) << i;
        EXPECT_FALSE(gifts.congratsRevert[i]->activeSelf()) << i;
        // A claim leaves the day's own button active under the overlay; it is the close that swaps
        // the button for the marker.
        EXPECT_TRUE(gifts.rewardAll[i]->gameObject().activeSelf()) << i;
    }

    (gifts.*c.close)();
    for (std::size_t i = 0; i < gifts.congrats.size(); ++i) {
        EXPECT_FALSE(gifts.congrats[i]->activeSelf()) << i;
        EXPECT_EQ(gifts.congratsRevert[i]->activeSelf(), i == entry) << i;
        // The button and the marker change places for the closed day, while the other days keep
        // their buttons and show no marker.
        EXPECT_EQ(gifts.rewardAll[i]->gameObject().activeSelf(), i != entry) << i;
    }
    EXPECT_EQ(coins.persistantCoins, 1000 + c.coins) << "closing adds nothing";
}

INSTANTIATE_TEST_SUITE_P(Days, DayHandlers,
                         testing::Values(DayCase{1, &dailyGiftManagement::day1On, &dailyGiftManagement::day1Off, 120},
                                         DayCase{2, &dailyGiftManagement::day2On, &dailyGiftManagement::day2Off, 180},
                                         DayCase{3, &dailyGiftManagement::day3On, &dailyGiftManagement::day3Off, 250},
                                         DayCase{4, &dailyGiftManagement::day4On, &dailyGiftManagement::day4Off, 300},
                                         DayCase{5, &dailyGiftManagement::day5On, &dailyGiftManagement::day5Off, 390},
                                         DayCase{6, &dailyGiftManagement::day6On, &dailyGiftManagement::day6Off, 460},
                                         DayCase{7, &dailyGiftManagement::day7On, &dailyGiftManagement::day7Off, 560}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(MenuTest, TheSevenGiftsAddTwoThousandTwoHundredSixtyCoins) {
    notFirstStart(6);
    openHome();
    dailyGiftManagement& gifts = *home.gifts;
    // The claims run one after another with no close between them, so an overlay still open from
    // one day must not hold up the next day's payment.
    for (auto claim : {&dailyGiftManagement::day1On, &dailyGiftManagement::day2On, &dailyGiftManagement::day3On,
                       &dailyGiftManagement::day4On, &dailyGiftManagement::day5On, &dailyGiftManagement::day6On,
                       &dailyGiftManagement::day7On}) {
        (gifts.*claim)();
    }
    // The balance starts at zero and runs 120, 300, 550, 850, 1240, 1700, 2260.
    EXPECT_EQ(coins.persistantCoins, 2260);
}

TEST_F(MenuTest, ClaimingDayFiveWithAThousandLeavesThirteenHundredNinetyOnTheLabel) {
    // Four days passed is the smallest number that opens day 5, since 4 + 1 = 5.
    notFirstStart(4);
    coins.persistantCoins = 1000;
    openHome();
    menu().dailyGiftButtonFunctionality();
    engine.step();
    EXPECT_EQ(home.giftCoins->text, "1000") << "the label shows the balance as the panel opens";
    home.gifts->interactAbilityToggle();
    ASSERT_TRUE(home.gifts->rewardAll[4]->interactable());
    // The test attaches the handler itself, so that the payment comes through the button's click
    // and not through a direct call. The balance then goes from 1000 to 1000 + 390 = 1390.
    home.gifts->rewardAll[4]->onClick.addListener([gifts = home.gifts] { gifts->day5On(); });
    ASSERT_TRUE(home.gifts->rewardAll[4]->click());
    EXPECT_EQ(coins.persistantCoins, 1390);
    EXPECT_EQ(home.giftCoins->text, "1390");
}

TEST_F(MenuTest, ADayIsPaidOnceWhateverOpeningsOfTheMenuAndTheCalendarComeBetween) {
    // One day passed opens days 1 and 2, which leaves an unpaid day to compare with the paid one
    // after the menu is loaded again.
    notFirstStart(1);
    openHome();
    home.gifts->day1On();
    home.gifts->day1On();  // the same day again, before its overlay is closed
    EXPECT_EQ(coins.persistantCoins, 120);
    home.gifts->day1Off();
    ASSERT_FALSE(home.gifts->rewardAll[0]->gameObject().activeSelf());
    // A match and back.
    home.endless->click();
    ASSERT_TRUE(stepUntil([&] { return matchLoads > 0; }));
    engine.scenes().loadScene(1);
    engine.runFrames(2);
    ASSERT_EQ(homeLoads, 2);
    menu().dailyGiftButtonFunctionality();
    engine.step();
    // Fetched only after the second load of the menu, so that the checks look at the calendar of
    // the new scene.
    dailyGiftManagement& gifts = *home.gifts;
    EXPECT_FALSE(gifts.rewardAll[0]->gameObject().activeSelf()) << "the paid day shows its marker";
    EXPECT_TRUE(gifts.congratsRevert[0]->activeSelf());
    EXPECT_TRUE(gifts.rewardAll[1]->gameObject().activeSelf()) << "day 2 is still to be claimed";
    gifts.interactAbilityToggle();
    gifts.day1On();
    EXPECT_EQ(coins.persistantCoins, 120) << "not paid again";
    EXPECT_FALSE(gifts.congrats[0]->activeSelf());
    gifts.day2On();
    // Day 2 adds its 180 to the 120 already there; day 1's refused claim adds nothing.
    EXPECT_EQ(coins.persistantCoins, 300);
    // One bit for each paid day, with day 1 as the lowest: days 1 and 2 give binary 11.
    EXPECT_EQ(coins.claimedGiftDays, 0b11);
}

TEST_F(MenuTest, OpeningTheCalendarAsksForAnInterstitialThreeQuartersOfASecondLater) {
    notFirstStart();
    openHome();
    engine.runFrames(31);  // the scene's advertisement manager has its interstitial
    ASSERT_TRUE(home.ads->interstitialAd);
    menu().dailyGiftButtonFunctionality();
    // Read before the next frame runs, so the delay is measured from the press itself.
    const double openedAt = engine.time().time();
    engine.step();
    EXPECT_FALSE(engine.adOverlay().showing()) << "the panel does not wait for it";
    ASSERT_TRUE(stepUntil([&] { return engine.adOverlay().showing(); }, 120));
    EXPECT_EQ(engine.adOverlay().kind(), engine::AdKind::Interstitial);
    EXPECT_GE(engine.time().time() - openedAt, 0.75 - 1e-9);
    // The upper bound leaves two frames of 1/60 s, about 0.783 s in all, because the delay can end
    // only on a frame; 1e-9 absorbs floating-point rounding.
    EXPECT_LT(engine.time().time() - openedAt, 0.75 + 2.0 / 60.0 + 1e-9);
}

TEST_F(MenuTest, EachOpeningOfTheCalendarAsksAgain) {
    engine.deployment().localAds.offline = true;  // never one ready: each request says so
    notFirstStart();
    openHome();
    for (int opening = 1; opening <= 3; ++opening) {
        menu().dailyGiftButtonFunctionality();
        // Fifty frames are about 0.83 s, past the 0.75 s delay, so the request has been made
        // before the calendar is closed again.
        engine.runFrames(50);
        menu().dailyGiftButtonFunctionalityAgain();
        // The count runs over the whole test, so equality with the opening's number means exactly
        // one toast for each opening.
        EXPECT_EQ(toastCount("Ad not ready Yet!"), opening);
    }
}

TEST_F(MenuTest, WithoutAnAdvertisementManagerTheCalendarOnlyLogs) {
    notFirstStart();
    openHome();
    engine.destroy(home.ads->gameObject());
    // The destruction is given a frame to take effect, and the check below makes sure that the
    // shared instance is gone before the calendar is opened.
    engine.step();
    ASSERT_FALSE(adMobAdsScript::instance);
    engine::LogCapture log;
    menu().dailyGiftButtonFunctionality();
    // One second, which is longer than the delay before the advertisement is asked for; a shorter
    // run would end before the error is logged.
    engine.runFrames(60);
    EXPECT_TRUE(menu().dailyGifts->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no advertisement manager"));
}

TEST_F(MenuTest, ADayEntryLeftUnlinkedIsTheBuildersMistake) {
    notFirstStart(6);
    openHome();
    dailyGiftManagement& gifts = *home.gifts;
    // Day 3 loses its link while six days passed oblige the toggle to go through all seven
    // entries, so it is bound to meet the gap.
    gifts.rewardAll[2].reset();
    EXPECT_LINK_MISUSE(gifts.interactAbilityToggle());
}

}  // namespace
