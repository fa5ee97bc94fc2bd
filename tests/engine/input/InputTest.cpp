/*
 * Checks how Input turns what its sources and pointer calls report into answers for one frame. The
 * button and axis cases register a ScriptedInput, set its values, call beginFrame to bring them in
 * and only then ask the getters. The pointer case works the other way round: setPointer is called
 * after beginFrame, within the frame it belongs to. Toasts are tested here too, against a clock
 * moved by hand.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

TEST(Input, ButtonsAreDoubleBufferedSoPressAndReleaseAreEdges) {
    engine::Input input;
    engine::Time time;
    engine::ScriptedInput source(time);
    input.addSource(source);
    struct Frame {
        bool held;
        bool down, stillHeld, up;
    };
    const Frame frames[] = {{false, false, false, false},
                            {true, true, true, false},
                            {true, false, true, false},
                            {false, false, false, true},
                            {false, false, false, false}};
    // The rows follow one press: down is true only in the second row, where held turns true, and
    // up only in the fourth, where it turns false.
    for (const Frame& f : frames) {
        source.setButton("Jump", f.held);
        input.beginFrame();
        EXPECT_EQ(input.getButtonDown("Jump"), f.down);
        EXPECT_EQ(input.getButton("Jump"), f.stillHeld);
        EXPECT_EQ(input.getButtonUp("Jump"), f.up);
    }
}

TEST(Input, AxesAreClampedResetEachFrameAndTheStrongestSourceWins) {
    engine::Input input;
    engine::Time time;
    engine::ScriptedInput idle(time), pushing(time);
    idle.setAxis("Horizontal", 0.0f);
    pushing.setAxis("Horizontal", -3.0f);
    input.addSource(idle);
    input.addSource(pushing);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
    // With only the idle source left the axis must read 0, not the -1 of the frame before.
    input.removeSource(pushing);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f) << "unknown axes read 0";
}

TEST(Input, PointerDownThisFrameIsTheEdge) {
    engine::Input input;
    input.beginFrame();
    input.setPointer(true, {10, 20});
    EXPECT_TRUE(input.pointerDownThisFrame());
    input.beginFrame();
    input.setPointer(true, {11, 20});
    EXPECT_FALSE(input.pointerDownThisFrame());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(11, 20));
}

#include "engine/services/Toasts.h"

TEST(Toasts, TheNewestReplacesAndEachEndsAfterItsSeconds) {
    engine::Toasts toasts;
    toasts.show("first", 2.0);
    toasts.setNow(1.0);
    toasts.show("second", 2.0, engine::Color{1, 0, 0, 1});
    ASSERT_NE(toasts.current(), nullptr);
    EXPECT_EQ(toasts.current()->text, "second");
    toasts.setNow(2.9);
    EXPECT_NE(toasts.current(), nullptr);
    // "second" was shown at 1.0 for 2.0 seconds, so it is still there at 2.9 and gone at exactly
    // 3.0. The history outlives both.
    toasts.setNow(3.0);
    EXPECT_EQ(toasts.current(), nullptr);
    EXPECT_EQ(toasts.history(), (std::vector<std::string>{"first", "second"}));
}
