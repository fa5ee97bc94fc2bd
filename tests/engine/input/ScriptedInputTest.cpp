/*
 * Checks ScriptedInput as a source inside a running engine, both with values set from code and
 * with timed steps given to play. The fixture registers the script with the engine's Input, and
 * the cases run frames and read the axes, buttons and pointer as a game would. The script takes
 * its time from the engine's clock, so frame counts decide which step applies.
 */
#include "engine/input/ScriptedInput.h"

#include "tests/support/EngineFixture.h"

using engine::ScriptedInput;

namespace {

class Scripted : public testing_support::EngineTest {
protected:
    ScriptedInput script{engine.time()};
    Scripted() { engine.input().addSource(script); }
    // The Input was handed the script itself, so it has to let go before the script is destroyed.
    // This body runs before the members are destroyed, while the base class's engine still exists.
    ~Scripted() override { engine.input().removeSource(script); }
    float horizontal() { return engine.input().getAxis("Horizontal"); }
    float vertical() { return engine.input().getAxis("Vertical"); }
    bool jump() { return engine.input().getButton("Jump"); }
};

TEST_F(Scripted, ValuesSetFromCodeHoldUntilChanged) {
    script.setAxis("Horizontal", 0.5f);
    script.setButton("Jump", true);
    script.setPointer(true, {30, 40});
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(horizontal(), 0.5f);
    EXPECT_TRUE(jump());
    EXPECT_TRUE(engine.input().pointerHeld());
    EXPECT_EQ(engine.input().pointerPosition(), glm::vec2(30, 40));
    script.setAxis("Horizontal", -2.0f);
    script.setButton("Jump", false);
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), -1.0f) << "clamped like every source";
    EXPECT_FALSE(jump());
    EXPECT_TRUE(engine.input().getButtonUp("Jump"));
    // Drops the pointer as well, which was still held from the first part.
    script.clear();
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), 0.0f);
    EXPECT_FALSE(engine.input().pointerHeld());
}

TEST_F(Scripted, TimedStepsEachHoldUntilTheNext) {
    engine.runFrames(10);  // the script's clock starts when it is played, not with the game
    script.play({ScriptedInput::Step::steer(0.0, 1, 0), ScriptedInput::Step::steer(0.5, 0, -1, true),
                 ScriptedInput::Step{1.0, {}, {"Pause"}, glm::vec2(5, 6)}});
    // At 60 frames per second: frames 1..30 are before 0.5 s, 31.. after; frame n samples at (n - 1) / 60 s.
    struct Check {
        int frame;
        float horizontal, vertical;
        bool jump, pause;
        int step;
    };
    // Pairs of rows sit on both sides of a change: frame 30 samples at 29 / 60 = 0.483 s and is
    // still in step 0, frame 31 at exactly 0.5 s is in step 1. Frame 200 shows that the last step
    // holds on.
    const Check checks[] = {{1, 1, 0, false, false, 0},  {30, 1, 0, false, false, 0}, {31, 0, -1, true, false, 1},
                            {60, 0, -1, true, false, 1}, {61, 0, 0, false, true, 2},  {200, 0, 0, false, true, 2}};
    int frame = 0;
    for (const Check& c : checks) {
        while (frame < c.frame) {
            engine.step();
            ++frame;
        }
        EXPECT_FLOAT_EQ(horizontal(), c.horizontal) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(vertical(), c.vertical) << "frame " << c.frame;
        EXPECT_EQ(jump(), c.jump) << "frame " << c.frame;
        EXPECT_EQ(engine.input().getButton("Pause"), c.pause) << "frame " << c.frame;
        EXPECT_EQ(script.currentStep(), c.step) << "frame " << c.frame;
    }
    EXPECT_EQ(engine.input().pointerPosition(), glm::vec2(5, 6));
}

TEST_F(Scripted, StepsOutOfOrderAreSortedAndStoppingEndsThem) {
    // Given with the later step first; the first frame samples at 0 s and must find the step that
    // steers right.
    script.play({ScriptedInput::Step::steer(0.1, -1, 0), ScriptedInput::Step::steer(0.0, 1, 0)});
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), 1);
    engine.runFrames(6);
    EXPECT_FLOAT_EQ(horizontal(), -1);
    script.stop();
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), 0);
    EXPECT_FALSE(script.isPlaying());
}

TEST_F(Scripted, AScriptWaitsWhileTheGameIsPaused) {
    script.play({ScriptedInput::Step::steer(0.0, 1, 0), ScriptedInput::Step::steer(0.1, -1, 0)});
    engine.step();
    engine.time().setTimeScale(0.0f);
    // A second's worth of frames, far past the 0.1 s of the second step if game time were running.
    engine.runFrames(60);
    EXPECT_FLOAT_EQ(horizontal(), 1) << "the steps follow game time";
    engine.time().setTimeScale(1.0f);
    engine.runFrames(7);
    EXPECT_FLOAT_EQ(horizontal(), -1);
}

}  // namespace
