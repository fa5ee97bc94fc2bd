/*
 * Checks how keyboard, mouse and controller events become the steering axes and the sprint, which
 * shows up as the "Jump" button. Mouse steering is first tested alone as a plain function of
 * cursor and screen size. The remaining tests send SDL events to the engine's input devices and
 * call engine.step(), after which the combined result is read from the engine's Input. The chosen
 * mode decides whether the mouse steers, and the toggle setting decides how presses turn into a
 * sprint.
 */
#include "engine/input/InputDevices.h"

#include "engine/input/MouseSteering.h"

#include "SyntheticEvents.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <ostream>

using engine::InputSettings;
using engine::MouseSteering;
using synthetic::key;

namespace {

// A cursor position and the direction expected from it; the rows of the table fill the members in
// this order.
struct SteerCase {
    const char* what;
    friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.what; }
    glm::vec2 cursor;  // pixels on a 1000 x 600 screen; its middle is (500, 300)
    float horizontal, vertical;
};

class MouseSteeringDirection : public ::testing::TestWithParam<SteerCase> {};

// Unlike a stick, the cursor's distance does not grade the result: beyond the dead zone the length
// is 1. For (200, 700) the offset is (-300, 400) with length 500, which gives (-0.6, -0.8) once y
// is flipped to point up. The offset (8, -8) is about 11.3 pixels long and falls inside the 12.
TEST_P(MouseSteeringDirection, PointsFromTheMiddleToTheCursor) {
    const SteerCase& c = GetParam();
    const glm::vec2 a = MouseSteering{}.axes(c.cursor, {1000, 600});
    EXPECT_NEAR(a.x, c.horizontal, 1e-4) << c.what;
    EXPECT_NEAR(a.y, c.vertical, 1e-4) << c.what;
}

// The dead zone is 0.04 of half the shorter side: 12 pixels here.
INSTANTIATE_TEST_SUITE_P(Cursors, MouseSteeringDirection,
                         ::testing::Values(SteerCase{"in the middle", {500, 300}, 0, 0},
                                           SteerCase{"inside the dead zone", {508, 292}, 0, 0},
                                           SteerCase{"just beyond it", {513, 300}, 1, 0},
                                           SteerCase{"far right: still unit length", {990, 300}, 1, 0},
                                           SteerCase{"above the middle is +Vertical", {500, 10}, 0, 1},
                                           SteerCase{"below, to the left", {200, 700}, -0.6f, -0.8f},
                                           SteerCase{"off the window keeps pointing", {-1500, 300}, -1, 0}),
                         testing_support::CaseName{});

class Devices : public testing_support::EngineTest {
protected:
    // Sends the whole settings again, so leaving out sprintToggle switches the toggle off.
    void use(InputSettings::Mode mode, bool sprintToggle = false) {
        settings.mode = mode;
        settings.sprintToggle = sprintToggle;
        engine.inputDevices().setSettings(settings);
    }
    // Only hands the event over; the tests call engine.step() before they read its effect.
    void send(const SDL_Event& e) { engine.inputDevices().handleEvent(e); }
    glm::vec2 axes() { return {engine.input().getAxis("Horizontal"), engine.input().getAxis("Vertical")}; }
    bool jump() { return engine.input().getButton("Jump"); }

    InputSettings settings;
};

TEST_F(Devices, MouseModeSteersTowardsTheCursorAndTheLeftButtonSprints) {
    use(InputSettings::Mode::Mouse);
    // The window is 800 x 450 units and the renderer 1600 x 900 pixels, so mouse positions are
    // doubled: (400, 100) becomes (800, 200), 250 pixels above the middle.
    engine.inputDevices().setScreen({800, 450}, {1600, 900});
    engine.step();
    EXPECT_EQ(axes(), glm::vec2(0)) << "no steering before the cursor was seen";
    send(synthetic::mouseMotion(400, 100));  // straight above the middle (pixel 800, 200)
    engine.step();
    EXPECT_NEAR(axes().y, 1, 1e-5);
    EXPECT_EQ(engine.input().pointerPosition(), glm::vec2(800, 200)) << "the pointer is in renderer pixels";
    EXPECT_FALSE(jump());
    send(synthetic::mouseButton(true, 400, 100));
    engine.step();
    EXPECT_TRUE(jump());
    EXPECT_TRUE(engine.input().pointerDownThisFrame());
    // The right button goes down as the left one comes up, so a sprint that took either button
    // would carry on here.
    send(synthetic::mouseButton(true, 400, 100, SDL_BUTTON_RIGHT));
    send(synthetic::mouseButton(false, 400, 100));
    engine.step();
    EXPECT_FALSE(jump()) << "only the left button sprints";
}

// The hit test claims the strip with y below 100. The press at y 40 falls in it and is kept from
// the sprint, while the one at y 400 is outside and sprints. The release between them makes the
// second a new press.
TEST_F(Devices, AClickOnTheUiDoesNotSprintButStillReachesThePointer) {
    use(InputSettings::Mode::Mouse);
    engine.inputDevices().setUiHitTest([](glm::vec2 p) { return p.y < 100; });
    send(synthetic::mouseButton(true, 50, 40));
    engine.step();
    EXPECT_FALSE(jump());
    EXPECT_TRUE(engine.input().pointerDownThisFrame()) << "the UI reads the press from the input";
    send(synthetic::mouseButton(false, 50, 40));
    send(synthetic::mouseButton(true, 50, 400));
    engine.step();
    EXPECT_TRUE(jump());
}

TEST_F(Devices, OtherModesDoNotSteerWithTheMouse) {
    for (auto mode :
         {InputSettings::Mode::Keyboard, InputSettings::Mode::Controller, InputSettings::Mode::TouchJoystick}) {
        use(mode);
        send(synthetic::mouseMotion(1900, 540));
        send(synthetic::mouseButton(true, 1900, 540));
        engine.step();
        EXPECT_EQ(axes(), glm::vec2(0));
        EXPECT_FALSE(jump());
        // Let go before the next mode is set, so that no pass begins with the button already down.
        send(synthetic::mouseButton(false, 1900, 540));
    }
}

// Mouse mode is included because choosing it must not shut out the other devices. No mouse motion
// is sent, so the cursor adds no direction of its own. The key and the stick are both returned to
// rest, which keeps one pass from leaking into the next.
TEST_F(Devices, KeyboardAndControllerSteerInEveryMode) {
    for (auto mode : {InputSettings::Mode::Keyboard, InputSettings::Mode::Controller,
                      InputSettings::Mode::TouchJoystick, InputSettings::Mode::Mouse}) {
        use(mode);
        send(key(true, SDL_SCANCODE_LEFT));
        engine.step();
        EXPECT_FLOAT_EQ(axes().x, -1);
        send(key(false, SDL_SCANCODE_LEFT));
        send(synthetic::padAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -32768));
        engine.step();
        EXPECT_FLOAT_EQ(axes().y, 1);
        send(synthetic::padAxis(5, SDL_CONTROLLER_AXIS_LEFTY, 0));
    }
}

TEST_F(Devices, SprintIsHeldWhileTheKeyIsDown) {
    use(InputSettings::Mode::Keyboard);
    struct Frame {
        const char* event;  // what happens before the frame
        bool jump;
    };
    // An empty event steps a frame with nothing new. The one after "space down" shows that the
    // sprint lasts as long as the key is held, not just for the frame of the press.
    const Frame frames[] = {{"", false}, {"space down", true}, {"", true},         {"space up", false},
                            {"", false}, {"shift down", true}, {"shift up", false}};
    for (const Frame& f : frames) {
        const std::string e = f.event;
        if (e == "space down") send(key(true, SDL_SCANCODE_SPACE));
        if (e == "space up") send(key(false, SDL_SCANCODE_SPACE));
        if (e == "shift down") send(key(true, SDL_SCANCODE_LSHIFT));
        if (e == "shift up") send(key(false, SDL_SCANCODE_LSHIFT));
        engine.step();
        EXPECT_EQ(jump(), f.jump) << "after '" << f.event << "'";
    }
}

// The sprint flips when a press comes while no sprint control is held, whichever device it is on.
// Space turns it on, pad A turns it off and shift turns it on again. Space pressed while shift is
// still down changes nothing; only after both are up does the next space turn it off. Releases
// never flip it.
TEST_F(Devices, AsAToggleEachPressFlipsTheSprintAcrossDevices) {
    use(InputSettings::Mode::Keyboard, true);
    struct Frame {
        const char* event;
        bool jump;
    };
    const Frame frames[] = {{"space down", true}, {"space up", true},    {"", true},           {"pad A down", false},
                            {"pad A up", false},  {"shift down", true},  {"space down", true}, {"shift up", true},
                            {"space up", true},   {"space down", false}, {"space up", false},  {"shift down", true},
                            {"shift up", true}};
    for (const Frame& f : frames) {
        const std::string e = f.event;
        if (e == "space down") send(key(true, SDL_SCANCODE_SPACE));
        if (e == "space up") send(key(false, SDL_SCANCODE_SPACE));
        if (e == "shift down") send(key(true, SDL_SCANCODE_LSHIFT));
        if (e == "shift up") send(key(false, SDL_SCANCODE_LSHIFT));
        if (e == "pad A down") send(synthetic::padButton(1, SDL_CONTROLLER_BUTTON_A, true));
        if (e == "pad A up") send(synthetic::padButton(1, SDL_CONTROLLER_BUTTON_A, false));
        engine.step();
        EXPECT_EQ(jump(), f.jump) << "after '" << f.event << "'";
    }
    // The last row leaves the toggled sprint on with no key down, so without a reset on this
    // change the player would go on sprinting with nothing to release.
    use(InputSettings::Mode::Keyboard, false);
    engine.step();
    EXPECT_FALSE(jump()) << "going back to a held sprint ends a toggled one";
}

// Unplugging is reported twice over: through the signal, raised during the step, and through a
// flag that can be taken afterwards. Hearing the signal does not use up the flag.
TEST_F(Devices, TheAppHearsWhenTheControllerInUseIsUnplugged) {
    bool paused = false;
    engine::Subscription s = engine.inputDevices().controllerInUseUnplugged().subscribe([&] { paused = true; });
    send(synthetic::padButton(9, SDL_CONTROLLER_BUTTON_A, true));
    engine.step();
    send(synthetic::padRemoved(9));
    EXPECT_FALSE(paused) << "applied at the next frame";
    engine.step();
    EXPECT_TRUE(paused);
    EXPECT_TRUE(engine.inputDevices().takeControllerInUseUnplugged());
    EXPECT_FALSE(jump()) << "the A held as it went away lets go";
}

}  // namespace
