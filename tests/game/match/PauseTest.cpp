// Pausing the match: the pause button, the platform's request, the overlay's buttons, and what may not pause.
#include "tests/support/MatchFixture.h"

#include "game/match/DisplayTimer.h"
#include "game/match/MatchPause.h"

#include "engine/services/DeploymentSettings.h"
#include "engine/services/GameServices.h"

namespace {

using match_testing::Match;
using match_testing::MatchTest;

// Dereferences the search result unchecked, so the world must already hold a MatchPause; the tests
// here call it only after match.start().
MatchPause& pauseOf(match_testing::Match& match) { return *match.engine.world().findObjectOfType<MatchPause>(); }

TEST_F(MatchTest, ThePauseButtonStopsGameTimeBehindThePauseScreenAndPressingItAgainResumes) {
    match.start(true);
    match.seconds(1.0);
    MatchPause& pause = pauseOf(match);
    // The button is down for a single frame and released before time runs on, so the press further
    // down is a new one and not the same one still held.
    match.steering.setButton("Pause", true);
    match.frames(1);
    match.steering.setButton("Pause", false);
    ASSERT_TRUE(pause.paused());
    EXPECT_TRUE(pause.overlay->activeSelf());
    EXPECT_TRUE(engine.time().gameTimeHeld());
    match.frames(1);  // the hold takes effect from the next frame
    // Both samples are taken after that extra frame: the frame that handled the press still ran on
    // game time, and values read earlier could differ from those read three seconds later.
    const glm::vec3 head = match.player().SnakeHead->transform().position();
    const std::string clock = Match::text(match.manager().gameTimer);
    match.seconds(3.0);
    EXPECT_EQ(match.player().SnakeHead->transform().position(), head) << "the snake waits";
    EXPECT_EQ(Match::text(match.manager().gameTimer), clock) << "and so does the clock";
    match.steering.setButton("Pause", true);
    match.frames(1);
    match.steering.setButton("Pause", false);
    EXPECT_FALSE(pause.paused());
    EXPECT_FALSE(pause.overlay->activeSelf());
    EXPECT_FALSE(engine.time().gameTimeHeld());
    match.seconds(1.0);
    // Measured from the place where the snake stood paused, so only movement after the resume
    // counts.
    EXPECT_GT(glm::distance(match.player().SnakeHead->transform().position(), head), 30.0f) << "and moves on";
}

TEST_F(MatchTest, ThePlatformsPauseRequestPausesAndTheResumeButtonResumes) {
    match.start();
    MatchPause& pause = pauseOf(match);
    // No frame runs between the request and the check, so the pause has to take hold inside the
    // call.
    engine.pauseRequested();
    EXPECT_TRUE(pause.paused());
    engine.pauseRequested();  // a second request changes nothing
    EXPECT_TRUE(pause.paused());
    match.frames(1);
    match.button("ResumeButton").click();
    EXPECT_FALSE(pause.paused());
    // Had the second request taken another hold, this single click would leave game time stopped.
    EXPECT_FALSE(engine.time().gameTimeHeld()) << "one hold, one release";
}

TEST_F(MatchTest, NoPauseWhileAFullScreenAdvertisementIsUp) {
    match.start();
    match.seconds(1.0);
    match.gameOverAt(500);
    // Without this guard the test could pass with no advertisement up, proving nothing about it.
    ASSERT_TRUE(engine.adOverlay().showing());
    engine.pauseRequested();
    EXPECT_FALSE(pauseOf(match).paused());
}

TEST_F(MatchTest, LeavingFromThePauseScreenRecordsTheLifeSoFarAndLoadsHome) {
    match.start();
    match.seconds(2.0);
    match.player().points = 660;
    match.player().coinsCounter = 3;
    pauseOf(match).pause();
    match.frames(1);
    match.button("LeaveMatchButton").click();
    // Read before another frame runs: the click itself must release the hold, not the scene change
    // that follows.
    EXPECT_FALSE(engine.time().gameTimeHeld());
    match.seconds(0.2);
    EXPECT_EQ(engine.scenes().activeScene().name, "Home");
    ASSERT_EQ(match.coins().ScoreLevel.size(), 1u);
    // The record leaves out the 300 points a newborn snake has: 660 - 300 = 360.
    EXPECT_EQ(match.coins().ScoreLevel[0], 360);
    EXPECT_EQ(match.coins().persistantCoins, 3);
}

TEST_F(MatchTest, ASceneChangeWhilePausedLeavesNoHoldOnGameTime) {
    match.start();
    pauseOf(match).pause();
    // Loading directly bypasses the overlay's buttons, so the release has to come from the scene
    // change; a hold left behind would stop game time in the next scene too.
    engine.scenes().loadScene("Home");
    match.frames(2);
    EXPECT_FALSE(engine.time().gameTimeHeld());
}

TEST_F(MatchTest, ThePressThatClosesAnAdvertisementDoesNotAlsoPause) {
    match.start();
    match.seconds(1.0);
    match.gameOverAt(500);
    ASSERT_TRUE(engine.adOverlay().showing());
    match.seconds(3.1);
    // Escape closes the advertisement in the UI's step of the frame; the match sees "Pause" in the same frame.
    ASSERT_TRUE(engine.adOverlay().close());
    // Set after the close and before any frame, so the match first sees the press when the
    // advertisement is already gone; checking only whether one is showing would let this press
    // pause.
    match.steering.setButton("Pause", true);
    match.frames(1);
    match.steering.setButton("Pause", false);
    EXPECT_FALSE(pauseOf(match).paused());
}

}  // namespace

namespace {

TEST_F(MatchTest, LeavingFromThePauseScreenAliveStoresAndReportsTheBestScoreAsAGameOverDoes) {
    engine.gameServices().authenticate([](bool) {});
    // A stored best below the 5000 points set later, so leaving has to overwrite it.
    engine.preferences().setInt("hiScore", 1200);
    match.start();
    match.seconds(1.0);
    match.player().points = 5000;
    pauseOf(match).pause();
    match.frames(1);
    match.button("LeaveMatchButton").click();
    match.frames(2);  // the report's answer comes from the frame
    EXPECT_EQ(engine.preferences().getInt("hiScore"), 5000);
    EXPECT_EQ(engine.gameServices().bestScore(engine.deployment().leaderboardEndless), 5000);
    match.seconds(0.2);
    ASSERT_EQ(match.coins().ScoreLevel.size(), 1u);
    // The life's record drops the 300 starting points (5000 - 300 = 4700), while the best score
    // above keeps the full 5000.
    EXPECT_EQ(match.coins().ScoreLevel[0], 4700);
}

}  // namespace
