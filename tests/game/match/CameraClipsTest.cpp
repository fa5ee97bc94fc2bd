// The match camera's animations in the real scene: the opening, the sprint zoom and the zoom-out booster.
#include "MatchFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/scenes/CameraClips.h"

namespace {

using match_testing::MatchTest;

// Each test starts as the match does, in the "Opening" state, so a test of the later states first
// lets the opening run out.
class CameraClipsTest : public MatchTest {
protected:
    void SetUp() override {
        match.start();
        // A snake that stands still meets less food; meals write boosterEffect, the flag the tests
        // set by hand.
        match.player().speed = 0.0f;
        engine::GameObject* camera = engine.world().findWithTag("MainCamera");
        // A fatal failure here skips the test body, which would otherwise use lens and animator
        // while they are still null.
        ASSERT_NE(camera, nullptr);
        lens = camera->getComponent<engine::Camera>();
        animator = camera->getComponent<engine::Animator>();
    }
    engine::Camera* lens = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(CameraClipsTest, TheOpeningWidensTheViewToThePlayingSizeAndHandsTheZoomToTheCode) {
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_LT(lens->orthographicSize, 35.0f);
    engine::LogCapture log;
    // The extra tenth of a second carries the animator past the end of the clip and into "Follow".
    match.seconds(CameraClips::kOpeningSeconds + 0.1);
    EXPECT_FLOAT_EQ(lens->orthographicSize, CameraClips::kPlayingSize);
    EXPECT_TRUE(log.contains("set"));
    EXPECT_FALSE(animator->getBool("startState"));
    EXPECT_EQ(animator->currentStateName(), "Follow");
}

TEST_F(CameraClipsTest, ASprintMealZoomsOutAndANormalMealBringsTheViewBack) {
    match.seconds(CameraClips::kOpeningSeconds + 0.1);
    animator->setBool("boosterEffect", true);  // as a meal while sprinting sets it
    match.seconds(0.7);
    EXPECT_EQ(animator->currentStateName(), "BoosterZoom");
    EXPECT_NEAR(lens->orthographicSize, CameraClips::kSprintSize, 0.01f);
    animator->setBool("boosterEffect", false);  // a meal without sprint
    match.seconds(1.0);
    EXPECT_EQ(animator->currentStateName(), "Follow");
    EXPECT_NEAR(lens->orthographicSize, CameraClips::kPlayingSize, 0.01f);
}

TEST_F(CameraClipsTest, TheZoomOutBoosterEndsByItselfFiveSecondsAfterItsClip) {
    match.seconds(CameraClips::kOpeningSeconds + 0.1);
    animator->setBool("boosterEffect", true);
    // Both flags are on, and the zoom-out must win over the sprint zoom that boosterEffect alone
    // gives.
    animator->setBool("zoomOutBooster", true);
    match.seconds(1.0);
    EXPECT_EQ(animator->currentStateName(), "ZoomOutBooster");
    EXPECT_NEAR(lens->orthographicSize, CameraClips::kZoomOutSize, 0.01f);
    // 5.5 seconds after the flags were set the booster still holds, and at 7 seconds it must be
    // over; its end, five seconds after the clip, lies between these two checks.
    match.seconds(4.5);
    EXPECT_TRUE(animator->getBool("zoomOutBooster")) << "still on";
    match.seconds(1.5);
    EXPECT_FALSE(animator->getBool("zoomOutBooster"));
    EXPECT_FALSE(animator->getBool("boosterEffect"));
    match.seconds(1.0);
    EXPECT_NEAR(lens->orthographicSize, CameraClips::kPlayingSize, 0.01f);
}

TEST_F(CameraClipsTest, BoostersWaitForTheOpeningToFinish) {
    // Set during the opening, the flag must be kept rather than lost: one second after the
    // opening's length has passed, it has led to its state.
    animator->setBool("zoomOutBooster", true);
    match.seconds(1.0);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    match.seconds(CameraClips::kOpeningSeconds);
    EXPECT_EQ(animator->currentStateName(), "ZoomOutBooster");
}

}  // namespace
