// The match camera's animations in the real scene: the opening, the sprint zoom and the zoom-out booster.
#include "tests/support/MatchFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/arena/CameraManager.h"
#include "game/scenes/CameraClips.h"
#include "game/scenes/CameraSetup.h"
#include "tests/support/ExpectMisuse.h"

namespace {

using match_testing::MatchTest;

class CameraClipsTest : public MatchTest {
protected:
    void SetUp() override {
        match.start();
        match.player().speed = 0.0f;
        engine::GameObject* camera = engine.world().findWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        lens = camera->getComponent<engine::Camera>();
        animator = camera->getComponent<engine::Animator>();
        zoom = camera->getComponent<CameraManager>();
    }
    // A meal as the eat step handles it: more points, the length, then the thickness and the zoom.
    void eat(int points) {
        Snake& snake = match.player();
        snake.points += points;
        snake.ControlSnakeLenght();
        snake.SnakeHead->controlScaleHead();
    }
    engine::Camera* lens = nullptr;
    engine::Animator* animator = nullptr;
    CameraManager* zoom = nullptr;
};

TEST_F(CameraClipsTest, TheOpeningWidensTheViewToThePlayingSizeAndHandsTheZoomToTheCode) {
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_LT(lens->orthographicSize, 35.0f);
    engine::LogCapture log;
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
    EXPECT_NEAR(lens->orthographicSize, zoom->thicknessSize(), 0.01f) << "where the code zoom stands";
    EXPECT_GE(lens->orthographicSize, CameraClips::kPlayingSize);
}

TEST_F(CameraClipsTest, AfterASprintAGrownSnakesViewComesBackToItsOwnSizeNotTheOpenings) {
    match.seconds(CameraClips::kOpeningSeconds + 2.0);
    for (int i = 0; i < 40; ++i) {
        eat(500);
        match.frames(6);
    }
    const float grown = lens->orthographicSize;
    ASSERT_GT(grown, CameraClips::kPlayingSize + 1.0f) << "20,000 more points widen the view";
    animator->setBool("boosterEffect", true);
    match.seconds(0.7);
    animator->setBool("boosterEffect", false);
    float narrowest = lens->orthographicSize;
    for (int i = 0; i < 60; ++i) {
        match.frames(1);
        narrowest = std::min(narrowest, lens->orthographicSize);
    }
    EXPECT_NEAR(lens->orthographicSize, grown, 0.05f);
    EXPECT_GE(narrowest, grown - 0.05f) << "never narrower than before the sprint";
}

// The sanitizer build runs some ten times slower: there the first 20 s are watched, the whole minute elsewhere.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kWatchedSeconds = 20;
#else
constexpr int kWatchedSeconds = 60;
#endif

TEST(CameraView, AGrowingSnakesViewNeverNarrowsInItsFirstMinute) {
    // 30 frames a second: the opening and the zoom follow game time, so half the frames show the same thing.
    match_testing::Match match(1.0 / 30.0);
    match.start();
    match.player().speed = 0.0f;
    engine::GameObject* camera = match.engine.world().findWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    const engine::Camera& lens = *camera->getComponent<engine::Camera>();
    const CameraManager& zoom = *camera->getComponent<CameraManager>();
    float last = lens.orthographicSize;
    float opened = 0.0f;
    for (int frame = 0; frame < kWatchedSeconds * 30; ++frame) {
        if (frame % 20 == 0) {  // a meal every two thirds of a second, without sprint
            Snake& snake = match.player();
            snake.points += 30;
            snake.ControlSnakeLenght();
            snake.SnakeHead->controlScaleHead();
        }
        match.frames(1);
        ASSERT_GE(lens.orthographicSize, last - 1e-4f) << "frame " << frame;
        last = lens.orthographicSize;
        if (frame == static_cast<int>(CameraClips::kOpeningSeconds * 30.0f) + 1) opened = last;
    }
    EXPECT_FLOAT_EQ(opened, CameraClips::kPlayingSize) << "the opening settles where the code zoom takes over";
    EXPECT_GT(last, CameraClips::kPlayingSize) << "and the view widens as the snake grows";
    EXPECT_FLOAT_EQ(zoom.thicknessSize() - match.player().referenceScale * 5.0f, CameraSetup::kOrthographicSize);
}

TEST_F(CameraClipsTest, TheZoomOutBoosterEndsByItselfFiveSecondsAfterItsClip) {
    match.seconds(CameraClips::kOpeningSeconds + 0.1);
    animator->setBool("boosterEffect", true);
    animator->setBool("zoomOutBooster", true);
    match.seconds(1.0);
    EXPECT_EQ(animator->currentStateName(), "ZoomOutBooster");
    EXPECT_NEAR(lens->orthographicSize, CameraClips::kZoomOutSize, 0.01f);
    match.seconds(4.5);
    EXPECT_TRUE(animator->getBool("zoomOutBooster")) << "still on";
    match.seconds(1.5);
    EXPECT_FALSE(animator->getBool("zoomOutBooster"));
    EXPECT_FALSE(animator->getBool("boosterEffect"));
    match.seconds(1.0);
    EXPECT_NEAR(lens->orthographicSize, zoom->thicknessSize(), 0.01f);
}

TEST_F(CameraClipsTest, BoostersWaitForTheOpeningToFinish) {
    animator->setBool("zoomOutBooster", true);
    match.seconds(1.0);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    match.seconds(CameraClips::kOpeningSeconds);
    EXPECT_EQ(animator->currentStateName(), "ZoomOutBooster");
}

// The clips go on the camera the camera builder makes; any other object is the builder's mistake, and it is
// given no animation.
TEST(CameraClipsOnOtherObjects, AreRefusedAndAddNothing) {
    testing_support::TestEngine engine;
    engine::GameObject& plain = engine.createObject("NotTheCamera");
    auto& animator = plain.addComponent<engine::Animator>();
    EXPECT_MISUSE(CameraClips::add(plain), "CameraClips::add takes the camera CameraSetup::build makes");
    EXPECT_EQ(animator.findState("Opening"), nullptr);
}

}  // namespace
