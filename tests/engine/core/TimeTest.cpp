/*
 * Checks how the engine turns frame lengths into game time, physics steps and a wall clock. One
 * test drives a whole engine, while the others use a bare Time, where beginFrame() must run before
 * the frame's values are read. A fixed frame time replaces measured time except in the last test,
 * which sleeps for real.
 */
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectMisuse.h"

#include <chrono>
#include <thread>

using namespace engine;
using testing_support::EngineTest;

// Sixty frames of 1/60 s make one second, which holds 1 / 0.02 = 50 physics steps. Inside
// fixedUpdate() deltaTime() reads the step length; outside it reads the frame length again.
TEST_F(EngineTest, FixedFrameTimeDrivesGameTimeAndPhysicsSteps) {
    struct Counter : Behaviour {
        int steps = 0;
        float stepDelta = 0;
        void fixedUpdate() override {
            ++steps;
            stepDelta = engine().time().deltaTime();
        }
    };
    auto& counter = engine.createObject("c").addComponent<Counter>();
    engine.runFrames(60);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-9);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
    EXPECT_NEAR(engine.time().deltaTime(), 1.0 / 60.0, 1e-7);
}

TEST(Time, ALongFrameIsClampedAndCatchUpIsBounded) {
    Time time;
    time.setFixedFrameTime(2.0);
    time.beginFrame();
    EXPECT_NEAR(time.deltaTime(), Time::kMaxFrameTime, 1e-6);
    // Without this bound, one long frame would be followed by a burst of physics steps.
    EXPECT_EQ(time.takePhysicsSteps(), Time::kMaxPhysicsStepsPerFrame);
    EXPECT_NEAR(time.realtimeSinceStartup(), 2.0, 1e-9) << "the wall clock is not clamped";
}

TEST(Time, TimeScaleScalesFrameTimeButNotTheWallClock) {
    Time time;
    time.setFixedFrameTime(0.1);
    time.setTimeScale(0.5f);
    time.beginFrame();
    EXPECT_NEAR(time.deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(time.unscaledDeltaTime(), 0.1, 1e-6);
    EXPECT_NEAR(time.time(), 0.05, 1e-9);
    EXPECT_NEAR(time.realtimeSinceStartup(), 0.1, 1e-9);
}

// Holds are counted, so two holds need two releases. The extra third release is refused and must
// not upset the count: the next frame runs at 0.1 * 0.5 = 0.05, and time() is also 0.05 because
// the held frames added nothing.
TEST(Time, AHoldStopsGameTimeButNotTheWallClockAndLeavesTheTimeScaleAlone) {
    Time time;
    time.setFixedFrameTime(0.1);
    time.setTimeScale(0.5f);
    time.holdGameTime();
    time.holdGameTime();  // holds nest
    time.beginFrame();
    EXPECT_TRUE(time.gameTimeHeld());
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_EQ(time.takePhysicsSteps(), 0);
    EXPECT_NEAR(time.unscaledDeltaTime(), 0.1, 1e-6);
    EXPECT_NEAR(time.realtimeSinceStartup(), 0.1, 1e-9);
    time.releaseGameTime();
    time.beginFrame();
    EXPECT_EQ(time.deltaTime(), 0.0f) << "one hold is still there";
    time.releaseGameTime();
    EXPECT_MISUSE(time.releaseGameTime(), "released without a hold; pair each releaseGameTime");
    time.beginFrame();
    EXPECT_FALSE(time.gameTimeHeld());
    EXPECT_NEAR(time.deltaTime(), 0.05, 1e-6) << "the time scale was kept";
    EXPECT_NEAR(time.time(), 0.05, 1e-9);
}

TEST(Time, WallTimeLetGoBetweenTwoFramesIsNotCountedByTheNextFrame) {
    Time time;
    time.beginFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    time.beginFrame();
    const std::int64_t usual = time.lastMeasuredStep();
    const double wallBefore = time.realtimeSinceStartup();
    // The game stands aside for a while (a replay is watched), then lets that time go.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Must come after the pause and before beginFrame(); otherwise the 400 ms sleep would enter
    // the wall clock and break the 0.2 s bound below.
    time.forgetWallTimeSinceLastFrame();
    time.beginFrame();
    EXPECT_LT(time.lastMeasuredStep(), usual + 100'000) << "the next frame lasts about as long as the last one";
    EXPECT_LT(time.realtimeSinceStartup() - wallBefore, 0.2) << "the wall clock of the run skipped the time let go";
    EXPECT_LT(time.deltaTime(), 0.2);
}
