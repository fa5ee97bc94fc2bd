/*
 * Feeds made-up SDL controller events to a ControllerSource and checks what reaches the Input.
 * Events are gathered by handleEvent() and show in the Input only after the next sample(), which
 * also applies unplugging. The stick and trigger conversions are static functions and are tested
 * on raw values without events. The last tests follow which pad counts as in use, since losing
 * that one is what asks for a pause.
 */
#include "engine/input/ControllerSource.h"

#include "engine/core/Log.h"

#include "SyntheticEvents.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using engine::ControllerSource;
using engine::Input;
using synthetic::padAxis;
using synthetic::padButton;

namespace {

// One raw stick position and the axes expected from it. The members are filled in order from
// braces, so their order must match the rows of the table.
struct StickCase {
    const char* what;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.what; }
    std::int16_t x, y;
    float horizontal, vertical;
};

class ControllerStick : public ::testing::TestWithParam<StickCase> {};

TEST_P(ControllerStick, MapsToAxesWithARadialDeadZone) {
    const StickCase& c = GetParam();
    const glm::vec2 a = ControllerSource::stickToAxes(c.x, c.y);
    EXPECT_NEAR(a.x, c.horizontal, 1e-3) << c.what;
    EXPECT_NEAR(a.y, c.vertical, 1e-3) << c.what;
}

// The dead zone is 0.2 of full travel; beyond it the rest is stretched over 0..1.
INSTANTIATE_TEST_SUITE_P(Values, ControllerStick,
                         ::testing::Values(StickCase{"centred", 0, 0, 0, 0},
                                           StickCase{"resting drift", 3000, -2500, 0, 0},
                                           StickCase{"just inside the dead zone", 6500, 0, 0, 0},
                                           StickCase{"full right", 32767, 0, 1, 0},
                                           StickCase{"full left", -32768, 0, -1, 0},
                                           StickCase{"full up (SDL's y points down)", 0, -32768, 0, 1},
                                           StickCase{"full down", 0, 32767, 0, -1},
                                           StickCase{"halfway right", 16384, 0, (0.5f - 0.2f) / 0.8f, 0},
                                           StickCase{"corner: clamped to unit length", 32767, 32767, 0.7071f, -0.7071f},
                                           StickCase{"diagonal inside the dead zone", 4000, 4000, 0, 0}),
                         testing_support::CaseName{});

// The limit lies between 16000 and 16384; half of 32767 is 16383.5, so 16384 is the first whole
// value past it.
TEST(ControllerSource, TheRightTriggerCountsPastHalfItsTravel) {
    struct Case {
        std::int16_t value;
        bool pressed;
    };
    for (const Case c : {Case{0, false}, Case{16000, false}, Case{16384, true}, Case{32767, true}}) {
        EXPECT_EQ(ControllerSource::triggerPressed(c.value), c.pressed) << c.value;
    }
}

// Shared by the event tests: pads collects the events and input receives them.
class ControllerEvents : public ::testing::Test {
protected:
    ControllerSource pads;
    Input input;
    // One game frame: the Input starts its new frame first, then the pads write their state into
    // it. Calls to handleEvent() before this belong to the frame it makes.
    void frame() {
        input.beginFrame();
        pads.sample(input);
    }
};

TEST_F(ControllerEvents, TheLeftStickSteersAndTheOtherStickDoesNot) {
    // No event announces pad 7 beforehand; its first input is enough for it to be read.
    pads.handleEvent(padAxis(7, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
    pads.handleEvent(padAxis(7, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    pads.handleEvent(padAxis(7, SDL_CONTROLLER_AXIS_LEFTY, 0));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
    // 1000 of 32767 is about 0.03, well under the dead zone of 0.2, so a stick that rests slightly
    // off centre does not steer.
    pads.handleEvent(padAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 1000));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0) << "back inside the dead zone";
}

TEST_F(ControllerEvents, AOrTheRightTriggerSprints) {
    frame();
    EXPECT_FALSE(pads.sprintHeld());
    pads.handleEvent(padButton(1, SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_TRUE(pads.sprintHeld());
    pads.handleEvent(padButton(1, SDL_CONTROLLER_BUTTON_A, false));
    frame();
    EXPECT_FALSE(pads.sprintHeld());
    pads.handleEvent(padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    frame();
    EXPECT_TRUE(pads.sprintHeld());
    // The right trigger is let go first, so that only the left one could be holding the sprint.
    pads.handleEvent(padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    pads.handleEvent(padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    frame();
    EXPECT_FALSE(pads.sprintHeld()) << "the left trigger does not sprint";
}

// Each button must set its own name and none of the others in the table. The release at the end of
// a pass matters, because a button still held would fail the next pass's check of the other names.
TEST_F(ControllerEvents, ButtonsFeedTheUiAndPause) {
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, "UiUp"},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "UiDown"},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "UiLeft"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "UiRight"},
                          {SDL_CONTROLLER_BUTTON_A, "UiSubmit"},       {SDL_CONTROLLER_BUTTON_B, "UiCancel"},
                          {SDL_CONTROLLER_BUTTON_START, "Pause"}};
    for (const Case& c : cases) {
        pads.handleEvent(padButton(2, c.button, true));
        frame();
        EXPECT_TRUE(input.getButtonDown(c.name)) << c.name;
        for (const Case& other : cases) {
            if (&other != &c) {
                EXPECT_FALSE(input.getButton(other.name)) << c.name << " also set " << other.name;
            }
        }
        pads.handleEvent(padButton(2, c.button, false));
        frame();
        EXPECT_TRUE(input.getButtonUp(c.name)) << c.name;
    }
}

// Both events arrive before one sample, so the button is already up when it is read. The press
// must still show for one frame, or quick taps would be lost at low frame rates, and it must be
// gone in the frame after.
TEST_F(ControllerEvents, APressAndReleaseBetweenFramesStillCounts) {
    pads.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_B, true));
    pads.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_B, false));
    frame();
    EXPECT_TRUE(input.getButtonDown("UiCancel"));
    frame();
    EXPECT_FALSE(input.getButton("UiCancel"));
}

TEST_F(ControllerEvents, UnpluggingIsAppliedAtTheNextSampleAndDropsThePadsState) {
    pads.handleEvent(padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    frame();
    EXPECT_EQ(pads.padCount(), 1u);
    pads.handleEvent(synthetic::padRemoved(4));
    EXPECT_EQ(pads.padCount(), 1u) << "hot-plug only marks the list dirty";
    frame();
    EXPECT_EQ(pads.padCount(), 0u);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0) << "a stick held as the pad went away does not stick";
}

// Drift of 2000 is about 0.06 of full travel, inside the dead zone, and does not make pad 1 the
// one in use. Pad 2's press does, even though it was released before the frame. Both removals are
// logged, but only the second raises the signal and sets the flag.
TEST_F(ControllerEvents, OnlyUnpluggingThePadInUseAsksForAPause) {
    int raised = 0;
    engine::Subscription s = pads.controllerInUseUnplugged.subscribe([&] { ++raised; });
    engine::LogCapture log;
    pads.handleEvent(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 2000));  // pad 1 only drifts
    pads.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_A, true));  // pad 2 is played with
    pads.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_A, false));
    frame();
    pads.handleEvent(synthetic::padRemoved(1));
    frame();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(pads.takeInUseUnplugged());
    pads.handleEvent(synthetic::padRemoved(2));
    frame();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(pads.takeInUseUnplugged());
    EXPECT_FALSE(pads.takeInUseUnplugged()) << "taking the flag clears it";
    EXPECT_EQ(log.countContaining("game controller unplugged"), 2);
}

// Pad 1 still holds A when it is unplugged, yet pad 2 moved its stick later and has taken over.
// The latest input decides, not what is still held down.
TEST_F(ControllerEvents, ThePadInUseIsTheOneThatGaveTheLastInput) {
    int raised = 0;
    engine::Subscription s = pads.controllerInUseUnplugged.subscribe([&] { ++raised; });
    pads.handleEvent(padButton(1, SDL_CONTROLLER_BUTTON_A, true));
    pads.handleEvent(padAxis(2, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // now pad 2 steers
    frame();
    pads.handleEvent(synthetic::padRemoved(1));
    frame();
    EXPECT_EQ(raised, 0);
    pads.handleEvent(synthetic::padRemoved(2));
    frame();
    EXPECT_EQ(raised, 1);
}

}  // namespace
