// The main menu: starting a match, the first start and the day rollover, the coin economy, the panels, the
// profile, sign-in and the store pages.
#include "MenuFixture.h"
#include "tests/support/ExpectMisuse.h"

#include "engine/services/GameServices.h"
#include "engine/services/Preferences.h"

#include <functional>
#include <set>

namespace {

using menu_test::kNowSeconds;
using menu_test::kSkinOnOffer;
using menu_test::MenuTest;
using menu_test::stampAt;

// 86400 seconds. The day tests sit on this limit: an age of exactly kDay is not yet a new day,
// kDay + 1 is.
constexpr std::int64_t kDay = 24 * 60 * 60;

// ---------------------------------------------------------------------------------------------------------------
// Starting a match

struct ModeCase {
    const char* name;
    bool timedButton;
    bool modeBefore;  // left over from an earlier match
};

class ModeButtons : public MenuTest, public testing::WithParamInterface<ModeCase> {};

// The cases cross the pressed button with the mode left over from before. Where the two differ, as
// in "Endless" with a leftover timed mode, a button that did not write the mode would fail.
TEST_P(ModeButtons, TheModeIsSetBeforeTheMatchSceneIsBuilt) {
    const ModeCase& c = GetParam();
    notFirstStart();
    openHome();
    GameSettings::Instance(engine).timeMode = c.modeBefore;
    (c.timedButton ? home.timed : home.endless)->click();
    EXPECT_TRUE(menu().isLoading());
    EXPECT_EQ(matchLoads, 0) << "the match scene waits for the loader";
    ASSERT_TRUE(stepUntil([&] { return matchLoads > 0; }));
    // One entry means that the match scene was built once, and its value is the mode in force at
    // that moment. A mode written after the build would show up here as the old one.
    EXPECT_EQ(modesSeen, std::vector<bool>{c.timedButton});
    EXPECT_EQ(engine.scenes().activeScene().name, "GameScene");
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeButtons,
                         testing::Values(ModeCase{"Endless", false, true}, ModeCase{"Timed", true, false},
                                         ModeCase{"EndlessAgain", false, false}, ModeCase{"TimedAgain", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheLoaderCoversTheMenuAtOnceAndNeverActivatesTheMatchBeforeOnePointOneSeconds) {
    notFirstStart();
    openHome();
    // Read after the match replaced the menu, so held by owning references (the bar sits on the loader).
    const engine::OwningRef<engine::GameObject> cover(menu().dummyBlack);
    const engine::OwningRef<engine::GameObject> loader(menu().loaderCanvas);
    EXPECT_FALSE(cover->activeSelf()) << "the menu hides the cover when it opens";
    std::vector<double> moves;
    // Records the real time of each change of the bar, so that the first entry can be compared
    // with the moment of the press.
    home.bar->onValueChanged.addListener([&](float) { moves.push_back(engine.time().realtimeSinceStartup()); });
    // A negative time stands for "not activated yet", and the wait below ends when the scene event
    // replaces it.
    double activatedAt = -1.0;
    auto loaded = engine.scenes().sceneLoaded.subscribe(
        [&](const engine::SceneInfo&) { activatedAt = engine.time().realtimeSinceStartup(); });

    const double pressedAt = engine.time().realtimeSinceStartup();
    home.endless->click();
    EXPECT_TRUE(cover->activeSelf()) << "in the frame of the press";
    EXPECT_TRUE(loader->activeSelf());
    EXPECT_EQ(home.bar->value(), 0.0f) << "before any progress is shown";
    ASSERT_TRUE(stepUntil([&] { return activatedAt >= 0.0; }));

    EXPECT_GE(activatedAt - pressedAt, 1.1 - 1e-9);
    // The upper limit allows three frames of a sixtieth of a second and another 0.1 seconds of
    // slack: 1.1 + 0.05 + 0.1 gives 1.25 seconds. The lower limit gives way by 1e-9 for rounding
    // alone.
    EXPECT_LT(activatedAt - pressedAt, 1.1 + 3.0 / 60.0 + 0.1) << "and not much later";
    ASSERT_FALSE(moves.empty());
    EXPECT_GE(moves.front() - pressedAt, 0.1 - 1e-9) << "the first step waits 100 ms";
    EXPECT_FLOAT_EQ(home.bar->value(), 0.9f) << "while held back the load reports 0.9";
    EXPECT_FALSE(loader->activeSelf()) << "the overlay goes with the activation";
    EXPECT_EQ(matchLoads, 1);
}

TEST_F(MenuTest, ASecondPressWhileTheMatchLoadsChangesNeitherTheLoadNorTheMode) {
    notFirstStart();
    openHome();
    engine::LogCapture log;
    home.endless->click();
    // Ten frames are about 0.17 seconds at 60 frames a second, well inside the 1.1 seconds of the
    // loader, so both later requests meet a load under way.
    engine.runFrames(10);
    home.timed->click();
    menu().goToGameplay("GameScene");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    ASSERT_TRUE(stepUntil([&] { return matchLoads > 0; }));
    // Two more seconds of frames give a wrongly queued second load the time to appear before the
    // counts are checked.
    engine.runFrames(120);
    EXPECT_EQ(matchLoads, 1);
    EXPECT_EQ(modesSeen, std::vector<bool>{false});
}

// A refused load must leave neither the cover nor the loader over the menu, and isLoading must
// stay false. Otherwise the next press would be ignored as a second press during a load.
TEST_F(MenuTest, AnUnknownSceneLeavesTheMenuUsable) {
    notFirstStart();
    openHome();
    engine::LogCapture log;
    menu().goToGameplay("Nowhere");
    EXPECT_FALSE(menu().isLoading());
    EXPECT_FALSE(menu().dummyBlack->activeSelf());
    EXPECT_FALSE(menu().loaderCanvas->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    home.endless->click();
    EXPECT_TRUE(menu().isLoading()) << "a real scene still loads afterwards";
}

// ---------------------------------------------------------------------------------------------------------------
// First start and the day rollover

struct FirstStartCase {
    const char* name;
    bool oneTimeChecker;
    int daysPassed;
    bool calendarOpens;
};

class FirstStart : public MenuTest, public testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStart, AFreshStoreOpensTheGiftCalendarAfterTwoSecondsAndGivesTheFirstDay) {
    const FirstStartCase& c = GetParam();
    coins.oneTimeChecker = c.oneTimeChecker;
    coins.daysPassed = c.daysPassed;
    // A stamp one minute old keeps the day rollover out of the case in which the first start is
    // already done.
    if (c.oneTimeChecker) coins.savedTime = stampAt(kNowSeconds - 60, 0);
    openHome();
    const double openedAt = engine.time().time();
    // "First start done" comes only with the welcome gift (a store that is past its first day has none to wait
    // for).
    EXPECT_EQ(coins.oneTimeChecker, c.oneTimeChecker || !c.calendarOpens);
    if (!c.oneTimeChecker) {
        EXPECT_EQ(coins.savedTime, stampAt(kNowSeconds, 0)) << "the first start stamps now";
    }
    const engine::Ref<engine::GameObject> calendar = menu().dailyGifts;
    // The limit of 240 frames is about four seconds, twice the calendar's delay, so a calendar
    // that should stay closed is watched well past the time it would have opened.
    const bool opened = stepUntil([&] { return calendar->activeSelf(); }, 240);
    EXPECT_EQ(opened, c.calendarOpens);
    if (c.calendarOpens) {
        EXPECT_GE(engine.time().time() - openedAt, 2.0 - 1e-9);
        EXPECT_LT(engine.time().time() - openedAt, 2.0 + 2.0 / 60.0 + 1e-9);
        EXPECT_FALSE(menu().mainMenuCanvas->activeSelf()) << "the calendar opens over the hidden menu";
        // The first day's 120 coins must reach the record, the label and the preferences by the
        // frame in which the calendar opens. Storing the gift and the first-start mark together
        // means that a restart cannot find one without the other.
        EXPECT_EQ(coins.persistantCoins, 120);
        EXPECT_TRUE(home.gifts->congrats[0]->activeSelf());
        EXPECT_EQ(home.giftCoins->text, "120") << "right in the frame the calendar is first drawn";
        EXPECT_TRUE(coins.oneTimeChecker);
        EXPECT_EQ(engine.preferences().getInt("oneTimeChecker"), 1) << "stored together with the gift";
        EXPECT_EQ(engine.preferences().getInt("coins"), 120);
        EXPECT_EQ(engine.preferences().getInt("claimedGiftDays"), 1);
    } else {
        EXPECT_EQ(coins.persistantCoins, 0);
        EXPECT_TRUE(menu().mainMenuCanvas->activeSelf());
    }
    EXPECT_EQ(coins.daysPassed, c.daysPassed) << "the first start gives no day";
}

// A store without the first-start mark but with three days passed gets its stamp and the mark at
// once, with no calendar and no coins. The empty store gets its mark only along with the gift, two
// seconds later.
INSTANTIATE_TEST_SUITE_P(Stores, FirstStart,
                         testing::Values(FirstStartCase{"EmptyStore", false, 0, true},
                                         FirstStartCase{"NotStampedButDaysPassed", false, 3, false},
                                         FirstStartCase{"AlreadyStarted", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RolloverCase {
    const char* name;
    std::int64_t age;   // seconds from the stamp to now
    int writtenOffset;  // the device's offset when the stamp was written, minutes
    int currentOffset;  // and now
    int daysBefore;
    bool advances;
};

class DayRollover : public MenuTest, public testing::WithParamInterface<RolloverCase> {};

// The age is measured between two moments in real time, each stamp carrying its own offset. The
// cases east and west of UTC therefore repeat the limit at kDay and kDay + 1 and must give the
// same answers as at offset 0.
TEST_P(DayRollover, MoreThanADayOfRealTimeAdvancesByOneWhateverTheOffset) {
    const RolloverCase& c = GetParam();
    notFirstStart(c.daysBefore);
    const std::string saved = stampAt(kNowSeconds - c.age, c.writtenOffset);
    coins.savedTime = saved;
    clock().setUtcOffsetMinutes(c.currentOffset);
    engine::LogCapture log;
    openHome();
    const std::string now = stampAt(kNowSeconds, c.currentOffset);
    EXPECT_EQ(coins.daysPassed, c.daysBefore + (c.advances ? 1 : 0));
    // A day given moves the stamp to now, written with the current offset. Without a day the old
    // stamp must stay as it is: if each opening renewed it, a player who comes back every hour
    // would never reach a full day.
    EXPECT_EQ(coins.savedTime, c.advances ? now : saved);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    // The stamp, then the time now and the time since the stamp, each after a blank.
    std::vector<std::string> lines;
    for (const auto& l : log.lines()) lines.push_back(l.text);
    // Looks for the stamp as it stands after the opening, which is the new one when a day was
    // given. The search matches a whole line, and the check for three remaining lines protects the
    // reads of at[1] and at[2].
    const auto at = std::find(lines.begin(), lines.end(), coins.savedTime);
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 3);
    EXPECT_EQ(at[1], " " + now);
    EXPECT_EQ(at[2].substr(0, 1), " ");
}

// A long absence still gives one day: five days away take the count from 2 to 3, not to 7. The
// trip west shifts the local clock by six hours, but 86340 real seconds remain less than a day. A
// stamp one hour ahead gives nothing, keeps its text and logs no error.
INSTANTIATE_TEST_SUITE_P(Ages, DayRollover,
                         testing::Values(RolloverCase{"AnHour", 3600, 0, 0, 2, false},
                                         RolloverCase{"ExactlyADay", kDay, 0, 0, 0, false},
                                         RolloverCase{"ADayAndASecond", kDay + 1, 0, 0, 0, true},
                                         RolloverCase{"ExactlyADayEastOfUtc", kDay, 330, 330, 1, false},
                                         RolloverCase{"ADayAndASecondEastOfUtc", kDay + 1, 330, 330, 1, true},
                                         RolloverCase{"ExactlyADayWestOfUtc", kDay, -480, -480, 0, false},
                                         RolloverCase{"ADayAndASecondWestOfUtc", kDay + 1, -480, -480, 0, true},
                                         RolloverCase{"AlmostADayAfterATripWest", kDay - 60, 60, -300, 0, false},
                                         RolloverCase{"AwayFiveDays", 5 * kDay, 0, 0, 2, true},
                                         RolloverCase{"AwayFiveDaysEastOfUtc", 5 * kDay + 7, 840, 840, 9, true},
                                         RolloverCase{"ClockSetBack", -3600, 0, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheStampsMissingMillisecondsNeverMakeADayEarly) {
    // Stamped at 12:00:00.5 (written as 12:00:00); a day later, within that same second, is not more than a day.
    notFirstStart();
    // The stamp holds whole seconds, so up to 999 milliseconds are missing from it. With the clock
    // at .999 the age reads as 86400.999 seconds, which must not count as more than a day yet.
    coins.savedTime = stampAt(kNowSeconds - kDay, 0);
    clock().advanceMilliseconds(999);
    openHome();
    EXPECT_EQ(coins.daysPassed, 0);
    // The last millisecond brings the age to 86401 whole seconds, the first value that gives a
    // day. Scene 1 is the menu, and loading it again runs the check again.
    clock().advanceMilliseconds(1);
    engine.scenes().loadScene(1);
    engine.runFrames(2);
    EXPECT_EQ(coins.daysPassed, 1);
}

TEST_F(MenuTest, TheElapsedTimeIsLoggedAsDaysHoursMinutesAndSeconds) {
    notFirstStart();
    // 3661 seconds are one hour, one minute and one second, so together with the day the age is
    // printed as 1.01:01:01, behind the blank that starts the line.
    coins.savedTime = stampAt(kNowSeconds - (kDay + 3661), 0);
    engine::LogCapture log;
    openHome();
    EXPECT_TRUE(log.contains(" 1.01:01:01"));
}

struct FutureStampCase {
    const char* name;
    std::int64_t ahead;  // seconds from now to the stamp
    bool isClockError;
};

class FutureStamp : public MenuTest, public testing::WithParamInterface<FutureStampCase> {};

// A stamp ahead of the clock would hold back the gifts until the clock catches up. Up to a day
// that is accepted and the stamp stays. Beyond a day the stamp is replaced by now, with one error
// that quotes the old text and without giving a day.
TEST_P(FutureStamp, MoreThanADayAheadIsAClockErrorThatNeitherLocksNorRepeatsAGift) {
    const FutureStampCase& c = GetParam();
    notFirstStart(3);
    const std::string saved = stampAt(kNowSeconds + c.ahead, 0);
    coins.savedTime = saved;
    engine::LogCapture log;
    openHome();
    EXPECT_EQ(coins.daysPassed, 3) << "no day given for the wrong clock";
    EXPECT_EQ(coins.savedTime, c.isClockError ? stampAt(kNowSeconds, 0) : saved);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.isClockError ? 1 : 0);
    if (c.isClockError) {
        EXPECT_TRUE(log.contains("\"" + saved + "\""));
    }
    // A day and a second of real time later the next gift day comes, once; the stamp no longer holds it back.
    clock().advanceMilliseconds((kDay + 1) * 1000);
    engine.scenes().loadScene(1);
    engine.runFrames(2);
    // After the clock error the new stamp is 86401 seconds old, so the count goes from 3 to 4. The
    // stamp that was exactly a day ahead is now one second old, so the count stays at 3.
    EXPECT_EQ(coins.daysPassed, c.isClockError ? 4 : 3);
    engine.scenes().loadScene(1);
    engine.runFrames(2);
    // Giving the day moved the stamp to now, so this opening finds an age of about zero.
    EXPECT_EQ(coins.daysPassed, c.isClockError ? 4 : 3) << "opened again at once: nothing is paid twice";
}

INSTANTIATE_TEST_SUITE_P(Aheads, FutureStamp,
                         testing::Values(FutureStampCase{"ExactlyADay", kDay, false},
                                         FutureStampCase{"ADayAndASecond", kDay + 1, true},
                                         FutureStampCase{"ThreeYears", 3 * 365 * kDay, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnreadableStamp : public MenuTest, public testing::WithParamInterface<const char*> {};

// Without a readable stamp there is no age to judge, so no day is given and none is taken away.
// Writing now in its place is what lets the next day be counted at all, and it also keeps the
// error from returning at each opening.
TEST_P(UnreadableStamp, StartsANewDayNowAndKeepsTheDaysPassed) {
    notFirstStart(4);
    coins.savedTime = GetParam();
    engine::LogCapture log;
    openHome();
    EXPECT_EQ(coins.daysPassed, 4);
    EXPECT_EQ(coins.savedTime, stampAt(kNowSeconds, 0));
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("\"" + std::string(GetParam()) + "\""));
    // The next opening, a day and a second later, counts from the new stamp.
    clock().advanceMilliseconds((kDay + 1) * 1000);
    engine.scenes().loadScene(1);
    engine.runFrames(2);
    EXPECT_EQ(coins.daysPassed, 5);
}

// The third text has the right shape but names 30 February, a day that does not exist. The last
// has a blank where the format has its T.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableStamp,
                         testing::Values("", "yesterday", "2026-02-30T10:00:00+00:00", "2026-03-10 12:00:00+00:00"));

TEST_F(MenuTest, EveryOpeningClearsTheRespawnValues) {
    notFirstStart();
    for (int opening = 0; opening < 3; ++opening) {
        // Fresh values before each opening, 35, 36 and 37 for the coins, show that the clearing
        // belongs to the opening and is not done just once per run.
        coins.gameOverCoins = 35 + opening;
        coins.gameOverScore = 1000 + opening;
        engine.scenes().loadScene(1);
        engine.runFrames(2);
        EXPECT_EQ(coins.gameOverCoins, 0) << opening;
        EXPECT_EQ(coins.gameOverScore, 0) << opening;
    }
    EXPECT_EQ(homeLoads, 3);
}

TEST_F(MenuTest, OpeningStoresTheRecordsHidesTheCoverAndNamesTheDevice) {
    notFirstStart();
    coins.persistantCoins = 777;
    // The flag of skin 2 is stored under "check2". It is set before the menu opens, so finding it
    // in the preferences shows that the opening itself stores the records.
    skins.UnlockedSkins[2] = true;
    openHome();
    EXPECT_EQ(engine.preferences().getInt("coins"), 777);
    EXPECT_EQ(engine.preferences().getInt("check2"), 1);
    EXPECT_FALSE(menu().dummyBlack->activeSelf());
    const std::string device = engine.platform().deviceName();
    EXPECT_FALSE(device.empty());
    EXPECT_EQ(menu().deviceName->text, device);
    EXPECT_EQ(menu().deviceNameSettings->text, device);
    // The save control writes the records as they are now.
    coins.persistantCoins = 12;
    menu().saveGameDataOnFile();
    EXPECT_EQ(engine.preferences().getInt("coins"), 12);
}

// ---------------------------------------------------------------------------------------------------------------
// Unlocking a skin and free coins

struct CoinUnlockCase {
    const char* name;
    int coins;
    const char* toast;
    int coinsAfter;
    bool unlocks;
};

class CoinUnlock : public MenuTest, public testing::WithParamInterface<CoinUnlockCase> {};

// The price is 1000 and the limit includes it: 999 is refused and stays 999, 1000 ends at exactly
// 0, and 2500 leaves 1500. A refusal changes neither the flag, the lock sign, the skin's button
// nor the open panel.
TEST_P(CoinUnlock, ThousandCoinsUnlockTheSkinOnOffer) {
    const CoinUnlockCase& c = GetParam();
    notFirstStart();
    coins.persistantCoins = c.coins;
    openHome();
    // The lock sign was pressed: the unlock panel is open for this skin.
    skins.currentE = kSkinOnOffer;
    // The unlock gets no argument. It finds the skin in currentE and the lock sign to hide in
    // temp, so both have to be set before the press.
    skins.temp = home.lockSign->ref();
    menu().skinUnlocker->setActive(true);
    menu().coinsSkinsMenu->text = "skin panel label";
    // The handler looks at the selected control before it takes coins, so a click without this
    // selection would not count as a press of the coin button.
    engine.ui().setSelected(&home.coinUnlock->gameObject());
    home.coinUnlock->click();

    EXPECT_EQ(engine.toasts().history(), std::vector<std::string>{c.toast});
    ASSERT_NE(engine.toasts().current(), nullptr);
    EXPECT_DOUBLE_EQ(engine.toasts().current()->seconds, 2.0);
    EXPECT_EQ(coins.persistantCoins, c.coinsAfter);
    EXPECT_EQ(skins.UnlockedSkins[kSkinOnOffer], c.unlocks);
    EXPECT_EQ(home.lockSign->activeSelf(), !c.unlocks);
    EXPECT_EQ(home.skinButton->interactable(), c.unlocks);
    EXPECT_EQ(menu().skinUnlocker->activeSelf(), !c.unlocks);
    if (c.unlocks) {
        EXPECT_EQ(menu().coinsMainMenu->text, std::to_string(c.coinsAfter));
    }
    EXPECT_EQ(menu().coinsSkinsMenu->text, "skin panel label") << "shown anew when the skin panel opens";
    // Starts at 1 because skin 0 is unlocked by the menu itself, and the loop checks that no
    // neighbouring flag was set by mistake.
    for (int skin = 1; skin < SkinsGroundManager::lockableSkins; ++skin) {
        if (skin != kSkinOnOffer) {
            EXPECT_FALSE(skins.UnlockedSkins[static_cast<std::size_t>(skin)]) << skin;
        }
    }
    EXPECT_TRUE(skins.UnlockedSkins[0]) << "the starting skin is the player's from the menu's first opening";
}

INSTANTIATE_TEST_SUITE_P(Balances, CoinUnlock,
                         testing::Values(CoinUnlockCase{"NineHundredNinetyNine", 999, "Not Enough Coins", 999, false},
                                         CoinUnlockCase{"Thousand", 1000, "-1000", 0, true},
                                         CoinUnlockCase{"MoreThanEnough", 2500, "-1000", 1500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The balance of 5000 would pay for the skin, and the skin and its lock sign are both set, so the
// missing marker on the selected control is the one thing that stops the unlock.
TEST_F(MenuTest, TheCoinUnlockDoesNothingFromAControlWithoutTheCoinMarker) {
    notFirstStart();
    coins.persistantCoins = 5000;
    openHome();
    skins.currentE = kSkinOnOffer;
    skins.temp = home.lockSign->ref();
    engine::LogCapture log;
    // The cast gives both elements the same pointer type, without which the braced list would have
    // no common type to loop over.
    for (engine::GameObject* selected : {&home.adUnlock->gameObject(), static_cast<engine::GameObject*>(nullptr)}) {
        engine.ui().setSelected(selected);
        menu().buttonClickCoin();
    }
    EXPECT_EQ(coins.persistantCoins, 5000);
    EXPECT_FALSE(skins.UnlockedSkins[kSkinOnOffer]);
    EXPECT_TRUE(home.lockSign->activeSelf());
    EXPECT_TRUE(engine.toasts().history().empty());
    EXPECT_TRUE(log.lines().empty()) << "no message either";
}

TEST_F(MenuTest, ACoinUnlockWithNoSkinToUnlockTakesNoCoins) {
    notFirstStart();
    coins.persistantCoins = 1500;
    openHome();
    // The flags run from 0 to lockableSkins - 1, so this index is one past the end. The 1500 coins
    // would cover the price, which means the skin must be checked before any coins are taken.
    skins.currentE = SkinsGroundManager::lockableSkins;  // no such flag
    engine::LogCapture log;
    engine.ui().setSelected(&home.coinUnlock->gameObject());
    menu().buttonClickCoin();
    EXPECT_EQ(coins.persistantCoins, 1500);
    EXPECT_TRUE(engine.toasts().history().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(MenuTest, TheAdvertisementUnlockNeverChangesTheBalance) {
    notFirstStart();
    // Exactly the price of a coin unlock, so an advertisement unlock that also went through the
    // payment would show up as a balance of 0.
    coins.persistantCoins = 1000;
    openHome();
    engine.runFrames(31);  // the scene's advertisement manager has both kinds loaded
    skins.currentE = kSkinOnOffer;
    skins.temp = home.lockSign->ref();
    menu().skinUnlocker->setActive(true);
    home.adUnlock->click();
    ASSERT_TRUE(engine.adOverlay().showing());
    engine.runFrames(30);
    EXPECT_FALSE(skins.UnlockedSkins[kSkinOnOffer]) << "not while the advertisement plays";
    engine.adOverlay().finishWatching();
    // The reward is checked one frame after the overlay reports the end of watching, and the flag,
    // lock sign, button and panel have to change together by then.
    engine.step();
    EXPECT_TRUE(skins.UnlockedSkins[kSkinOnOffer]);
    EXPECT_FALSE(home.lockSign->activeSelf());
    EXPECT_TRUE(home.skinButton->interactable());
    EXPECT_FALSE(menu().skinUnlocker->activeSelf());
    EXPECT_EQ(coins.persistantCoins, 1000);
    const auto& toasts = engine.toasts().history();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "-1000"), 0);
}

TEST_F(MenuTest, FreeCoinsArriveOnlyWhenTheAdvertisementPaysOut) {
    notFirstStart();
    coins.persistantCoins = 50;
    openHome();
    engine.runFrames(31);
    // Opens the coin panel first, so that the payout can be seen to close it and bring the main
    // menu back.
    menu().moreCoinsButtonFunctionality();
    menu().aFreeCoinsButton();
    ASSERT_TRUE(engine.adOverlay().showing());
    EXPECT_EQ(coins.persistantCoins, 50);
    engine.adOverlay().finishWatching();
    engine.step();
    // 50 coins plus the reward of 100. The label must follow at once, since the player returns
    // straight to the main menu where it is shown.
    EXPECT_EQ(coins.persistantCoins, 150);
    EXPECT_EQ(menu().coinsMainMenu->text, "150");
    EXPECT_FALSE(menu().moreCoins->activeSelf());
    EXPECT_TRUE(menu().mainMenuCanvas->activeSelf());
    EXPECT_EQ(toastCount("+100"), 1);
    const engine::Toasts::Toast* toast = engine.toasts().current();
    ASSERT_NE(toast, nullptr);
    EXPECT_DOUBLE_EQ(toast->seconds, 2.0);
    // The colour is optional in a toast, so its presence is asserted before its channels are read.
    ASSERT_TRUE(toast->color);
    EXPECT_GT(toast->color->r, 0.9f) << "yellow";
    EXPECT_GT(toast->color->g, 0.9f);
    EXPECT_LT(toast->color->b, 0.1f);
}

// This button finds the advertisement manager through its static instance. A scene may do without
// one, so an empty instance ends in a logged error and no overlay.
TEST_F(MenuTest, WithoutAnAdvertisementManagerInTheSceneTheFreeCoinsButtonOnlyLogs) {
    notFirstStart();
    openHome();
    adMobAdsScript::instance.reset();
    engine::LogCapture log;
    menu().aFreeCoinsButton();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(engine.adOverlay().showing());
}

TEST_F(MenuTest, AnUnlockButtonWithTheAdvertisementManagerLeftUnlinkedIsTheBuildersMistake) {
    notFirstStart();
    openHome();
    // The unlock button uses the menu's own link instead of the static instance. Leaving that link
    // empty counts as misuse by whoever built the scene, not as a state that is logged and
    // survived.
    menu().admanager.reset();
    EXPECT_LINK_MISUSE(menu().buttonClickAd());
    EXPECT_FALSE(engine.adOverlay().showing());
}

// ---------------------------------------------------------------------------------------------------------------
// Panels

using PanelField = engine::Ref<engine::GameObject> MainMenuGUI::*;

// Pointers to members let one test body run the handlers on any menu object. A row names the
// handler and the panel fields it is expected to switch.
struct PanelCase {
    const char* name;
    void (MainMenuGUI::*handler)();
    PanelField hides;
    PanelField shows;  // nullptr: only hides
};

class PanelSwitch : public MenuTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelSwitch, HidesOnePanelAndShowsTheOther) {
    const PanelCase& c = GetParam();
    notFirstStart();
    openHome();
    MainMenuGUI& m = menu();
    (m.*c.hides)->setActive(true);
    // Both panels are forced into the opposite state first, so a handler that leaves one of them
    // alone fails. A null shows is tested before use, because following a null member pointer is
    // undefined.
    if (c.shows) (m.*c.shows)->setActive(false);
    engine::LogCapture log;
    (m.*c.handler)();
    EXPECT_FALSE((m.*c.hides)->activeSelf());
    if (c.shows) {
        EXPECT_TRUE((m.*c.shows)->activeSelf());
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Most rows come in pairs that swap the same two panels, one to open and one to close. The last
// row only hides, because the unlock panel lies over a panel that stays open.
INSTANTIATE_TEST_SUITE_P(
    Handlers, PanelSwitch,
    testing::Values(
        PanelCase{"onSkins", &MainMenuGUI::onSkins, &MainMenuGUI::mainMenuCanvas, &MainMenuGUI::skinCollectionCanvas},
        PanelCase{"onRules", &MainMenuGUI::onRules, &MainMenuGUI::mainMenuCanvas, &MainMenuGUI::tutorialCanvas},
        PanelCase{"OnClose", &MainMenuGUI::OnClose, &MainMenuGUI::tutorialCanvas, &MainMenuGUI::mainMenuCanvas},
        PanelCase{"OnSettingsClick", &MainMenuGUI::OnSettingsClick, &MainMenuGUI::mainMenuCanvas,
                  &MainMenuGUI::settingsCanvas},
        PanelCase{"openRankPanel", &MainMenuGUI::openRankPanel, &MainMenuGUI::mainMenuCanvas, &MainMenuGUI::rankPanel},
        PanelCase{"openSkinsPanel", &MainMenuGUI::openSkinsPanel, &MainMenuGUI::mainMenuCanvas,
                  &MainMenuGUI::skinsPanelNew},
        PanelCase{"moreCoins", &MainMenuGUI::moreCoinsButtonFunctionality, &MainMenuGUI::mainMenuCanvas,
                  &MainMenuGUI::moreCoins},
        PanelCase{"moreCoinsAgain", &MainMenuGUI::moreCoinsButtonFunctionalityAgain, &MainMenuGUI::moreCoins,
                  &MainMenuGUI::mainMenuCanvas},
        PanelCase{"dailyGift", &MainMenuGUI::dailyGiftButtonFunctionality, &MainMenuGUI::mainMenuCanvas,
                  &MainMenuGUI::dailyGifts},
        PanelCase{"dailyGiftAgain", &MainMenuGUI::dailyGiftButtonFunctionalityAgain, &MainMenuGUI::dailyGifts,
                  &MainMenuGUI::mainMenuCanvas},
        PanelCase{"playerProf", &MainMenuGUI::playerProfButtonFunctionality, &MainMenuGUI::mainMenuCanvas,
                  &MainMenuGUI::playerProfile},
        PanelCase{"playerProfAgain", &MainMenuGUI::playerProfButtonFunctionalityAgain, &MainMenuGUI::playerProfile,
                  &MainMenuGUI::mainMenuCanvas},
        PanelCase{"rewards", &MainMenuGUI::rewardsButtonFunctionality, &MainMenuGUI::mainMenuCanvas,
                  &MainMenuGUI::reward},
        PanelCase{"rewardsAgain", &MainMenuGUI::rewardsButtonFunctionalityAgain, &MainMenuGUI::reward,
                  &MainMenuGUI::mainMenuCanvas},
        PanelCase{"selfCloseAdCoinOpener", &MainMenuGUI::selfCloseAdCoinOpener, &MainMenuGUI::skinUnlocker, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ASwitchToAPanelLeftUnlinkedIsTheBuildersMistake) {
    notFirstStart();
    openHome();
    menu().tutorialCanvas.reset();
    EXPECT_LINK_MISUSE(menu().onRules());
    // The missing panel has to be noticed before the main menu is hidden, or the player would be
    // left with no panel at all.
    EXPECT_TRUE(menu().mainMenuCanvas->activeSelf());
}

TEST_F(MenuTest, WithNoRunYetTheRankingPanelSaysSoAndShowsNoFigure) {
    notFirstStart();
    openHome();
    menu().openRankPanel();
    ASSERT_TRUE(menu().rankPanel->activeSelf());
    EXPECT_EQ(menu().rankPlayerDummyScore->text, "-");
    ASSERT_TRUE(home.leaderboard->emptyText->gameObject().activeSelf());
    EXPECT_EQ(home.leaderboard->emptyText->text, LeaderboardList::kNoRunText);
    EXPECT_FALSE(home.leaderboard->header->activeSelf()) << "no column captions over nothing";
    for (const auto& row : home.leaderboard->rows) EXPECT_FALSE(row.row->activeSelf());
    // The panel's own close button must undo what openRankPanel did, hiding the panel and showing
    // the main menu again.
    home.rankClose->closeCurrentPanel();
    EXPECT_FALSE(menu().rankPanel->activeSelf());
    EXPECT_TRUE(menu().mainMenuCanvas->activeSelf());
}

TEST_F(MenuTest, TheRankingPanelListsTheLocalLeaderboardsBestRunsBestFirstWithModeLifeAndDate) {
    notFirstStart();
    const std::string endless = engine.deployment().leaderboardEndless;
    const std::string timed = engine.deployment().leaderboardTimed;
    // The runs are recorded out of order and on two leaderboards, so the list has to merge both
    // boards and sort by score: 720, 4210 and 1500 must come out as 4210, 1500, 720.
    engine.gameServices().recordRun({720, endless, "endless", 61.5, "2026-12-20T10:00:00+00:00"});
    engine.gameServices().recordRun({4210, timed, "timed", 244.2, "2026-12-21T11:30:00+00:00"});
    engine.gameServices().recordRun({1500, endless, "endless", 3725.0, "2026-12-22T09:15:00+00:00"});
    openHome();
    menu().openRankPanel();
    EXPECT_EQ(menu().rankPlayerDummyScore->text, "4210") << "the player's best";
    EXPECT_FALSE(home.leaderboard->emptyText->gameObject().activeSelf());
    EXPECT_TRUE(home.leaderboard->header->activeSelf());
    struct Shown {
        const char *place, *score, *mode, *life, *date;
    };
    // Life is shown in whole seconds with the fraction dropped: 61.5 becomes 1:01 and 244.2
    // becomes 4:04. Hours appear once they are needed, so 3725 is 1:02:05. Of the recorded time
    // just the date remains.
    const Shown expected[] = {{"1", "4210", "TIMED", "4:04", "2026-12-21"},
                              {"2", "1500", "ENDLESS", "1:02:05", "2026-12-22"},
                              {"3", "720", "ENDLESS", "1:01", "2026-12-20"}};
    const auto& rows = home.leaderboard->rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].row->activeSelf(), k < 3) << k;
        // Rows past the third are checked for being hidden and then left, because expected has
        // three entries.
        if (k >= 3) continue;
        EXPECT_EQ(rows[k].place->text, expected[k].place);
        EXPECT_EQ(rows[k].score->text, expected[k].score);
        EXPECT_EQ(rows[k].mode->text, expected[k].mode);
        EXPECT_EQ(rows[k].life->text, expected[k].life);
        EXPECT_EQ(rows[k].date->text, expected[k].date);
        EXPECT_EQ(rows[k].band->color == home.leaderboard->bestColor, k == 0) << "the best run stands out";
    }
}

TEST_F(MenuTest, TheMenusLeaderboardButtonSignsInAndOpensTheRankingPanel) {
    notFirstStart();
    openHome();
    menu().openLeaderboard();
    EXPECT_TRUE(menu().rankPanel->activeSelf());
    EXPECT_FALSE(menu().mainMenuCanvas->activeSelf());
    // The panel opens in the frame of the press, while the sign-in is checked one frame later. The
    // local list does not have to wait for it.
    engine.step();
    EXPECT_TRUE(engine.gameServices().isAuthenticated());
}

TEST_F(MenuTest, TheSkinPanelShowsTheBalance) {
    notFirstStart();
    coins.persistantCoins = 4321;
    openHome();
    // The label is filled when the panel opens, which is why a coin unlock may leave it with its
    // old text.
    menu().openSkinsPanel();
    EXPECT_EQ(menu().coinsSkinsMenu->text, "4321");
}

TEST_F(MenuTest, ATabButtonHidesItselfAndOpensOnlyItsPanel) {
    notFirstStart();
    openHome();
    MainMenuGUI& m = menu();
    // Going through all tabs in turn shows that a press also undoes the one before: after 2 and
    // then 1, button 2 must be back and panel 2 hidden.
    for (int pressed : {2, 1, 0}) {
        engine::GameObject& button = *m.buttonSet[static_cast<std::size_t>(pressed)];
        engine.ui().setSelected(&button);
        // The panel is passed in, but the button to hide is not, so the right button has to be the
        // selected one.
        m.aturnOnOff(m.panelSet[static_cast<std::size_t>(pressed)]);
        for (int i = 0; i < menu_test::kTabs; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            EXPECT_EQ(m.buttonSet[slot]->activeSelf(), i != pressed) << pressed << " " << i;
            EXPECT_EQ(m.panelSet[slot]->activeSelf(), i == pressed) << pressed << " " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The player profile

struct ProfileCase {
    const char* name;
    std::vector<int> scores;
    std::vector<float> times;
    float totalPlayTime;
    const char* bestScore;  // shown: the final length of the best match
    int bestGained;
    const char* bestTime;
    const char* playTime;
};

class Profile : public MenuTest, public testing::WithParamInterface<ProfileCase> {};

// The loaded bests are 60 points gained and 50 seconds, and the run's lists may only raise them.
// The score is shown as a final length, the points gained plus the starting 300, so 60 reads as
// 360.
TEST_P(Profile, ShowsTheBestsAndKeepsTheLoadedOnesUntilThisRunBeatsThem) {
    const ProfileCase& c = GetParam();
    notFirstStart();
    coins.bestScore = 60;  // loaded from the store: an earlier run's bests
    coins.bestSurvivaltime = 50.0f;
    coins.ScoreLevel = c.scores;
    coins.SurvivaltimeLevel = c.times;
    coins.totalPlayTime = c.totalPlayTime;
    coins.totalKills = 17;
    coins.totalGamesPlayed = 4;
    openHome();
    menu().playerProfButtonFunctionality();
    EXPECT_EQ(menu().bestScore->text, c.bestScore);
    EXPECT_EQ(menu().bestSurvivalTime->text, c.bestTime);
    EXPECT_EQ(menu().totalPlayTime->text, c.playTime);
    EXPECT_EQ(menu().kills->text, "17");
    EXPECT_EQ(menu().gamesPlayed->text, "4");
    // The starting 300 belongs to the label alone. If it were stored in the record, the next
    // opening of the profile would add it a second time.
    EXPECT_EQ(coins.bestScore, c.bestGained) << "the record keeps the points gained";
    EXPECT_TRUE(menu().playerProfile->activeSelf());
    EXPECT_FALSE(menu().mainMenuCanvas->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Profile,
    testing::Values(
        ProfileCase{"NoMatchKeepsTheLoadedBests", {}, {}, 0.0f, "360", 60, "50s", "0s"},
        ProfileCase{"OneMatchBeatsOneOfThem", {250}, {42.5f}, 42.5f, "550", 250, "50s", "42.5s"},
        ProfileCase{"BestInTheMiddle", {5, 80, 12}, {3.5f, 61.27f, 7.0f}, 71.77f, "380", 80, "61.3s", "71.8s"},
        ProfileCase{"BestFirst", {90, 10, 90}, {60.0f, 12.0f, 60.0f}, 132.0f, "390", 90, "60s", "132s"},
        ProfileCase{"BestLast", {1, 2, 63}, {0.04f, 0.2f, 52.34f}, 52.58f, "363", 63, "52.3s", "52.6s"},
        ProfileCase{"LowerRunsLeaveThem", {1, 2, 3}, {0.04f, 0.2f, 12.34f}, 12.58f, "360", 60, "50s", "12.6s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A best of zero has two meanings that must stay apart. With no recorded match the label is a
// dash, but one entry of 0 in ScoreLevel is a match that was played, so the same best then shows
// 300.
TEST_F(MenuTest, WithNoMatchEverRecordedTheProfileShowsNoBestLength) {
    notFirstStart();
    openHome();
    menu().playerProfButtonFunctionality();
    EXPECT_EQ(menu().bestScore->text, "-") << "no length of 0 or 300 that nobody played";
    coins.ScoreLevel = {0};  // a match that gained nothing: its final length is the start's 300
    menu().playerProfButtonFunctionality();
    EXPECT_EQ(menu().bestScore->text, "300");
}

// ---------------------------------------------------------------------------------------------------------------
// Sign-in and the store pages

// Game services that answer sign-in as told, on the next frame.
class ScriptedGameServices : public engine::GameServices {
public:
    explicit ScriptedGameServices(bool signedIn, bool answer) : signedIn_(signedIn), answer_(answer) {}
    // Holds the handler until update runs, which lets a test look at the menu between the request
    // and the answer. A second request before that would replace the waiting handler.
    void authenticate(AuthenticationHandler onDone) override {
        ++requests;
        pending_ = std::move(onDone);
    }
    bool isAuthenticated() const override { return signedIn_; }
    std::string localUserName() const override { return signedIn_ ? "Player" : ""; }
    void reportScore(std::int64_t, std::string_view, ReportHandler onDone) override { onDone(false); }
    std::optional<std::int64_t> bestScore(std::string_view) const override { return std::nullopt; }
    void update() override {
        if (!pending_) return;
        // Set before the handler runs, so a handler that asks isAuthenticated already sees the new
        // state.
        signedIn_ = answer_;
        // Taken out and cleared before the call, so that a handler which asks for sign-in again
        // leaves its new request in place and no answer is delivered twice.
        auto handler = std::move(pending_);
        pending_ = nullptr;
        handler(answer_);
    }
    int requests = 0;

private:
    bool signedIn_;
    bool answer_;
    AuthenticationHandler pending_;
};

struct SignInCase {
    const char* name;
    bool signedIn;
    bool answer;
    int requests;
    const char* line;  // nullptr: no line
    engine::LogLevel level;
};

class SignIn : public MenuTest, public testing::WithParamInterface<SignInCase> {};

TEST_P(SignIn, AsksOnlyWhenSignedOutAndLogsTheAnswer) {
    const SignInCase& c = GetParam();
    auto services = std::make_unique<ScriptedGameServices>(c.signedIn, c.answer);
    // Taken before the pointer is moved into the engine, which owns the services from then on. The
    // reference stays valid as long as the engine keeps them.
    ScriptedGameServices& scripted = *services;
    engine.setGameServices(std::move(services));
    notFirstStart();
    openHome();
    // Starts after the opening, whose own log lines would otherwise be counted among those of the
    // sign-in.
    engine::LogCapture log;
    menu().onLeaderboard();
    EXPECT_TRUE(log.lines().empty()) << "the answer comes later";
    engine.step();
    EXPECT_EQ(scripted.requests, c.requests);
    if (c.line) {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].level, c.level);
    } else {
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_TRUE(engine.toasts().history().empty()) << "nothing is shown to the player";
}

// A player who is already signed in causes no request and no line, so the answer and the level of
// that row play no part. The two others make one request each and differ in the text and level of
// the single line.
INSTANTIATE_TEST_SUITE_P(Answers, SignIn,
                         testing::Values(SignInCase{"AlreadySignedIn", true, true, 0, nullptr, engine::LogLevel::Info},
                                         SignInCase{"Accepted", false, true, 1, "Login Sucess", engine::LogLevel::Info},
                                         SignInCase{"Refused", false, false, 1, "Login failed",
                                                    engine::LogLevel::Error}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheLocalGameServicesSignInAtOnce) {
    notFirstStart();
    openHome();
    engine::LogCapture log;
    menu().onLeaderboard();
    engine.step();
    EXPECT_TRUE(engine.gameServices().isAuthenticated());
    EXPECT_TRUE(log.contains("Login Sucess"));
}

constexpr const char* kDeveloperPage = "https://store.example/developer/42";
constexpr const char* kGamePage = "https://store.example/game/7";
constexpr const char* kRatePage = "https://store.example/rate/7";

TEST_F(MenuTest, TheStorePagesOpenTheConfiguredAddresses) {
    engine.deployment().developerStorePage = kDeveloperPage;
    engine.deployment().gameStorePage = kGamePage;
    notFirstStart();
    openHome();
    RateManager& rate = engine.createObject("Rate").addComponent<RateManager>();
    // The static instance is expected as soon as the component is added, before any frame has run.
    EXPECT_EQ(RateManager::instance.get(), &rate);
    struct Press {
        const char* name;
        std::function<void()> press;
        const char* opened;
    };
    // The order matters: the last entry gives the rate component its own address, which then wins
    // over the configured one, so the entry that relies on the configured page has to run before
    // it.
    const Press presses[] = {
        {"OnShare", [&] { menu().OnShare(); }, kDeveloperPage},
        {"onRateUs", [&] { menu().onRateUs(); }, kGamePage},
        {"rateGameWithoutItsOwnAddress", [&] { rate.rateGame(); }, kGamePage},
        {"rateGameWithItsOwnAddress",
         [&] {
             rate.androidAppStoreUrl = kRatePage;
             rate.rateGame();
         },
         kRatePage},
    };
    for (const Press& p : presses) {
        engine::LogCapture log;
        p.press();
        EXPECT_EQ(engine.platform().lastOpenedUrl(), p.opened) << p.name;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << p.name;
    }
    engine.destroy(rate.gameObject());
    // The destruction takes effect with the next frame, and the static instance must be empty
    // afterwards instead of pointing at the removed component.
    engine.step();
    EXPECT_FALSE(RateManager::instance);
}

TEST_F(MenuTest, AStorePageThatIsNoWebAddressIsNotOpened) {
    notFirstStart();
    openHome();
    // The first two have another scheme than the web's and the third has a blank inside an
    // otherwise usable address. Nothing has been opened in this engine yet, so an empty last URL
    // shows that none of them got through.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://x.example/a b", ""}) {
        engine.deployment().gameStorePage = address;
        engine::LogCapture log;
        menu().onRateUs();
        EXPECT_EQ(engine.platform().lastOpenedUrl(), "") << address;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << address;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The small components

TEST_F(MenuTest, TheLockerLogsTheParentOfTheSelectedControl) {
    notFirstStart();
    openHome();
    Lockers& lockers = engine.createObject("Lockers").addComponent<Lockers>();
    engine::LogCapture log;
    // The coin unlock button sits directly under the unlock panel, so the parent's name to be
    // logged is "skinUnlocker".
    engine.ui().setSelected(&home.coinUnlock->gameObject());
    lockers.lockerbutton();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "called");
    EXPECT_EQ(log.lines()[1].text, "skinUnlocker");
    log.clear();
    // With nothing selected there is no parent to name. The first line still comes, followed by an
    // error in place of the name.
    engine.ui().setSelected(nullptr);
    lockers.lockerbutton();
    EXPECT_EQ(log.lines()[0].text, "called");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(MenuTest, ACoinLabelShowsTheBalanceFromItsFirstFrameAndWhenTold) {
    notFirstStart();
    coins.persistantCoins = 640;
    openHome();
    engine::GameObject& object = engine.createObject("coins");
    coinsUpdate& label = object.addComponent<coinsUpdate>();
    label.totalCoinsScript = &coins;
    label.coinsCountMain = engine::Ref<engine::Text>::to(object.addComponent<engine::Text>());
    // The label was created after the menu had opened, so this is its first frame, in which it
    // must fill itself from the linked record without being told.
    engine.step();
    EXPECT_EQ(label.coinsCountMain->text, "640");
    coins.persistantCoins = 1;
    // A balance changed later reaches the label through this call, so code that changes the coins
    // has to make it.
    label.coinsUpdater();
    EXPECT_EQ(label.coinsCountMain->text, "1");
}

}  // namespace
