// The countdown panels: the respawn offer's five-second count, the booster panels, and where they sit.
#include "tests/support/MatchFixture.h"

#include "engine/anim/Animator.h"
#include "game/match/timerAnimationManager.h"

#include <vector>

namespace {

using match_testing::Match;
using match_testing::MatchTest;

// Opens the match's panels and steps the game frame by frame, comparing the number shown, the
// panel's active state and the log with the time that has passed. The tests set loadingTime before
// a panel is switched on, because switching it on starts the wait and the animation that depend on
// it. Booster panels and the respawn offer carry the same timer component, told apart by
// isBoosterTimer, and a booster's countdown can also close the offer. Most time checks come in
// pairs, just before and just after the expected moment.
struct CountCase {
    const char* name;
    float loadingTime;
    std::vector<std::string> shown;
};

class OfferCountdown : public MatchTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(OfferCountdown, ShowsFiveDownwardsAndClosesAfterItsTime) {
    const CountCase& c = GetParam();
    match.start();
    PhotonGameManager& m = match.manager();
    auto* countdown = m.timerGameOverPanel->getComponent<timerAnimationManager>();
    countdown->loadingTime = c.loadingTime;
    match.openOffer();
    // The animation's speed is the inverse of the panel's time, so 3 seconds gives about 0.333 and
    // the animation lasts as long as the wait.
    EXPECT_FLOAT_EQ(m.timerGameOverPanel->getComponent<engine::Animator>()->getFloat("speed"), 1.0f / c.loadingTime);
    engine::LogCapture log;
    std::vector<std::string> shown;
    int framesOpen = 0;
    // The cap of 1000 frames, about 16.7 s, makes a panel that never closes fail the checks below
    // instead of hanging the run.
    while (m.timerGameOverPanel->activeSelf() && framesOpen < 1000) {
        const std::string now = countdown->timerGameOver->text;
        // Only changes are kept, so the many frames showing "5" give one entry. The three-second
        // case ends at "3": the number drops once a second from five whatever the loading time.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        match.frames(1);
        ++framesOpen;
    }
    EXPECT_EQ(shown, c.shown);
    // The tolerance is one and a half frames: for 3 seconds, 179 to 181 frames pass.
    EXPECT_NEAR(framesOpen / 60.0, c.loadingTime, 1.5 / 60.0) << "closes as its time runs out";
    EXPECT_EQ(log.countContaining("closing panel"), 1);
}

INSTANTIATE_TEST_SUITE_P(Times, OfferCountdown,
                         ::testing::Values(CountCase{"FiveSeconds", 5.0f, {"5", "4", "3", "2", "1"}},
                                           CountCase{"ThreeSeconds", 3.0f, {"5", "4", "3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, ReopeningTheOfferStartsTheCountAgainAtFive) {
    match.start();
    engine::GameObject& offer = *match.manager().timerGameOverPanel;
    auto* countdown = offer.getComponent<timerAnimationManager>();
    match.openOffer();
    // Half a second away from any change of number: two whole seconds are gone, so 5 - 2 = 3.
    match.seconds(2.5);
    EXPECT_EQ(countdown->timerGameOver->text, "3");
    offer.setActive(true);  // already on: nothing restarts
    match.frames(1);
    EXPECT_EQ(countdown->timerGameOver->text, "3");
    offer.setActive(false);
    offer.setActive(true);
    EXPECT_EQ(countdown->loadingTimeInt, 5);
    EXPECT_EQ(countdown->timerGameOver->text, "5");
    // This is 7 s after the first opening but only 4.5 s after the second, so a wait left from the
    // first would have closed the panel by now.
    match.seconds(4.5);
    EXPECT_TRUE(offer.activeSelf()) << "the first opening's wait stopped with the panel";
}

TEST_F(MatchTest, ABoosterPanelShowsNoNumberAndStillClosesTheRespawnOfferWhenItsTimeIsUp) {
    match.start();
    PhotonGameManager& m = match.manager();
    engine::GameObject& magnet = *m.magnetBoosterUI;
    auto* booster = magnet.getComponent<timerAnimationManager>();
    ASSERT_TRUE(booster->isBoosterTimer);
    booster->loadingTime = 2.0f;
    magnet.setActive(true);
    // The offer opened by hand while the HUD is still up (the game over would hide the booster panels).
    match.openOffer();
    const std::string offerText = m.timerGameOverPanel->getComponent<timerAnimationManager>()->timerGameOver->text;
    match.seconds(1.9);
    EXPECT_TRUE(m.timerGameOverPanel->activeSelf());
    match.seconds(0.2);
    EXPECT_FALSE(m.timerGameOverPanel->activeSelf()) << "closed by the booster's countdown";
    EXPECT_FALSE(magnet.activeSelf()) << "and the booster panel hid itself at its animation's end";
}

TEST_F(MatchTest, AtGameOverTheBoosterPanelsStopWithTheHudSoTheOfferRunsItsFullTime) {
    match.withoutAdvertisements();
    match.start();
    PhotonGameManager& m = match.manager();
    m.magnetBoosterUI->getComponent<timerAnimationManager>()->loadingTime = 2.0f;
    m.magnetBoosterUI->setActive(true);
    match.seconds(0.5);
    match.gameOverAt(600);
    // The magnet's 2 s would have ended 1.5 s into this wait; the next one takes the offer to 5.1
    // s, just past its own five.
    match.seconds(3.0);
    EXPECT_TRUE(m.timerGameOverPanel->activeSelf()) << "the magnet's time would have been up";
    match.seconds(2.1);
    EXPECT_FALSE(m.timerGameOverPanel->activeSelf());
}

TEST_F(MatchTest, TheShieldPanelCountsTheEightSecondsOfProtectionEveryLifeStartsWith) {
    match.start();
    PhotonGameManager& m = match.manager();
    EXPECT_TRUE(match.active(m.defenderBoosterUI));
    EXPECT_FALSE(match.active(m.magnetBoosterUI));
    EXPECT_FALSE(match.active(m.timerBoosterUI));
    match.seconds(7.8);
    EXPECT_TRUE(match.active(m.defenderBoosterUI));
    match.seconds(0.4);
    EXPECT_FALSE(match.active(m.defenderBoosterUI));
}

TEST_F(MatchTest, TurnSelfOffClosesTheOfferAndTurnOffPanelHidesOnlyBoosterPanels) {
    match.start();
    PhotonGameManager& m = match.manager();
    match.openOffer();
    m.timerGameOverPanel->getComponent<timerAnimationManager>()->turnOffPanel();
    EXPECT_TRUE(m.timerGameOverPanel->activeSelf()) << "not a booster timer: nothing happens";
    m.turnSelfOff();
    EXPECT_FALSE(m.timerGameOverPanel->activeSelf());
    m.magnetBoosterUI->setActive(true);
    m.magnetBoosterUI->getComponent<timerAnimationManager>()->turnOffPanel();
    EXPECT_FALSE(m.magnetBoosterUI->activeSelf());
}

}  // namespace
