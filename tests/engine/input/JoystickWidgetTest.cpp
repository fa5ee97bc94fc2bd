/*
 * Checks the on-screen joystick and sprint button at two levels. The first cases call press, drag
 * and release on a JoystickWidget directly, with pointer ids and pixel positions. The later ones
 * send made-up SDL events to the engine's input devices, run a step and read the outcome as the
 * "Horizontal" axis and the "Jump" button. Both levels share a ring of radius 100 around (200,
 * 800), so outside the dead zone a drag of n pixels along one axis gives n / 100, up to 1 at the
 * ring.
 */
#include "engine/input/JoystickWidget.h"

#include "engine/input/SprintButtonWidget.h"

#include "SyntheticEvents.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

#include <ostream>

using engine::InputSettings;
using engine::JoystickWidget;
using engine::SprintButtonWidget;

namespace {

class Joystick : public testing_support::EngineTest {
protected:
    // Must stay declared before stick: members are initialised in this order, and the component is
    // added to this object.
    engine::GameObject& object = engine.createObject("joystick");
    JoystickWidget& stick = object.addComponent<JoystickWidget>();

    Joystick() {
        object.transform().setPosition({200, 800, 0});
        stick.radius = 100;
        // Fixed by default here, so a press leaves the ring at (200, 800); the floating cases
        // switch this on themselves.
        stick.floating = false;
    }
};

struct DragCase {
    const char* what;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }
    glm::vec2 to;  // relative to the ring's centre, pixels, y down
    // Also in pixels with y down, whereas vertical below is positive upwards: a knob at {0, -60}
    // gives vertical 0.6.
    glm::vec2 knob;
    float horizontal, vertical;
};

class JoystickDrag : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, MovesTheKnobInsideItsRing) {
    const DragCase& c = GetParam();
    // Pressing exactly at the centre makes the knob's offset equal to the drag under test.
    ASSERT_TRUE(stick.press(1, {200, 800}));
    stick.drag(1, glm::vec2(200, 800) + c.to);
    EXPECT_NEAR(stick.knobOffset().x, c.knob.x, 1e-3) << c.what;
    EXPECT_NEAR(stick.knobOffset().y, c.knob.y, 1e-3) << c.what;
    EXPECT_NEAR(stick.axes().x, c.horizontal, 1e-4) << c.what;
    EXPECT_NEAR(stick.axes().y, c.vertical, 1e-4) << c.what;
    // The small allowance is for rounding: a clamped diagonal such as (0.6, 0.8) may come out a
    // hair longer than 1.
    EXPECT_LE(glm::length(stick.axes()), 1.0f + 1e-5f) << c.what;
}

// Beyond the ring the drag keeps its direction: {300, -400} is 500 long, so it is scaled by 100 /
// 500 to {60, -80}, which gives the axes 0.6 and 0.8. In the dead zone the knob still follows the
// finger and only the axes stay 0: {6, -5} is about 7.8 pixels long, under 0.08 of the radius.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDrag,
    ::testing::Values(DragCase{"half right", {50, 0}, {50, 0}, 0.5f, 0},
                      DragCase{"up on screen is +Vertical", {0, -60}, {0, -60}, 0, 0.6f},
                      DragCase{"down and left", {-30, 40}, {-30, 40}, -0.3f, -0.4f},
                      DragCase{"on the ring", {0, 100}, {0, 100}, 0, -1},
                      DragCase{"far beyond: clamped to the ring", {400, 0}, {100, 0}, 1, 0},
                      DragCase{"beyond, diagonally: clamped along the drag", {300, -400}, {60, -80}, 0.6f, 0.8f},
                      DragCase{"inside the dead zone", {6, -5}, {6, -5}, 0, 0}),
    testing_support::CaseName{});

TEST_F(Joystick, LettingGoRecentresTheKnob) {
    ASSERT_TRUE(stick.press(1, {210, 800}));
    stick.drag(1, {290, 820});
    EXPECT_TRUE(stick.pressed());
    stick.release(1);
    EXPECT_FALSE(stick.pressed());
    EXPECT_EQ(stick.knobOffset(), glm::vec2(0));
    EXPECT_EQ(stick.axes(), glm::vec2(0));
    stick.drag(1, {300, 800});
    EXPECT_EQ(stick.axes(), glm::vec2(0)) << "a released pointer no longer drags";
}

TEST_F(Joystick, AFixedRingTakesOnlyPressesInsideIt) {
    // 150 pixels above the centre, so outside the radius of 100; the next press is about 36 pixels
    // away and is taken.
    EXPECT_FALSE(stick.press(1, {200, 650}));
    EXPECT_TRUE(stick.press(2, {230, 780}));
    EXPECT_FALSE(stick.press(3, {200, 800})) << "one pointer at a time";
    // Pointer 2 pressed 30 pixels right of the centre, which alone gives 30 / 100 = 0.3. Had
    // pointer 3's drag counted, the axis would read 1.
    stick.drag(3, {300, 800});
    EXPECT_NEAR(stick.axes().x, 0.3f, 1e-4) << "another pointer does not move the knob";
}

TEST_F(Joystick, AFloatingRingJumpsUnderThePress) {
    stick.floating = true;
    // A height other than 0 lets the check below tell that the jump changes x and y only.
    object.transform().setPosition({200, 800, 5});
    ASSERT_TRUE(stick.press(1, {1500, 300}));
    EXPECT_EQ(stick.basePosition(), glm::vec2(1500, 300));
    EXPECT_EQ(object.transform().position(), glm::vec3(1500, 300, 5)) << "the height is kept";
    EXPECT_EQ(stick.axes(), glm::vec2(0));
    // Measured from the ring's new centre at (1500, 300): 50 pixels up is 50 / 100 = 0.5.
    stick.drag(1, {1500, 250});
    EXPECT_NEAR(stick.axes().y, 0.5f, 1e-4);
}

TEST_F(Joystick, AFloatingRingWithAnAreaIgnoresPressesOutsideIt) {
    stick.floating = true;
    stick.floatingArea = [](glm::vec2 p) { return p.x < 960; };
    EXPECT_FALSE(stick.press(1, {1500, 300})) << "outside the area";
    EXPECT_EQ(stick.basePosition(), glm::vec2(200, 800)) << "and it did not move";
    EXPECT_FALSE(stick.pressed());
    ASSERT_TRUE(stick.press(2, {400, 500}));
    EXPECT_EQ(stick.basePosition(), glm::vec2(400, 500));
}

TEST_F(Joystick, DeactivatingOrDisablingLetsGo) {
    ASSERT_TRUE(stick.press(1, {200, 800}));
    stick.drag(1, {300, 800});
    // Nobody calls release here: deactivation itself must drop the hold, or pointer 1 could not
    // press again once the object is back.
    object.setActive(false);
    EXPECT_FALSE(stick.pressed());
    EXPECT_FALSE(stick.press(1, {200, 800})) << "an inactive joystick takes no presses";
    object.setActive(true);
    ASSERT_TRUE(stick.press(1, {200, 800}));
    // The same for switching off the component alone, while its object stays active.
    stick.setEnabled(false);
    EXPECT_FALSE(stick.pressed());
}

// Through the devices, as the window's events arrive, in the touch-joystick mode.
class TouchControls : public Joystick {
protected:
    engine::GameObject& buttonObject = engine.createObject("sprint");
    SprintButtonWidget& button = buttonObject.addComponent<SprintButtonWidget>();

    TouchControls() {
        buttonObject.transform().setPosition({1700, 900, 0});
        button.radius = 80;
        InputSettings settings;
        settings.mode = InputSettings::Mode::TouchJoystick;
        engine.inputDevices().setSettings(settings);
        engine.inputDevices().setScreen({1000, 500}, {2000, 1000});  // high-DPI: two pixels per point
    }
    void send(const SDL_Event& e) { engine.inputDevices().handleEvent(e); }
    // Fingers come in 0..1 of the window.
    void finger(std::uint32_t type, SDL_FingerID id, glm::vec2 pixels) {
        // These divisors are the pixel size given to setScreen in the constructor; change both
        // together, or the fingers land beside the widgets.
        send(synthetic::finger(type, id, pixels.x / 2000.0f, pixels.y / 1000.0f));
    }
    float horizontal() { return engine.input().getAxis("Horizontal"); }
    // The sprint button is seen by the game as the "Jump" button.
    bool jump() { return engine.input().getButton("Jump"); }
};

TEST_F(TouchControls, AFingerDragsTheJoystickWhileAnotherHoldsSprint) {
    finger(SDL_FINGERDOWN, 10, {200, 800});
    finger(SDL_FINGERMOTION, 10, {260, 800});
    // The axes and buttons answer for a frame, so the events show only after a step.
    engine.step();
    EXPECT_NEAR(horizontal(), 0.6f, 1e-3);
    EXPECT_FALSE(jump());

    finger(SDL_FINGERDOWN, 11, {1720, 880});
    finger(SDL_FINGERMOTION, 11, {1000, 100});  // the sprint finger wanders; the knob stays
    engine.step();
    EXPECT_NEAR(horizontal(), 0.6f, 1e-3);
    EXPECT_TRUE(jump());
    EXPECT_TRUE(button.pressed());

    // The finger lifts far from the button and still lets go of it, since a hold belongs to the
    // finger's id and not to where it is.
    finger(SDL_FINGERUP, 11, {1000, 100});
    engine.step();
    EXPECT_FALSE(jump());
    finger(SDL_FINGERUP, 10, {260, 800});
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), 0);
}

TEST_F(TouchControls, TheMouseWorksTheWidgetsInWindowCoordinates) {
    send(synthetic::mouseButton(true, 100, 400));  // pixel (200, 800): the ring's centre
    send(synthetic::mouseMotion(75, 400));         // pixel (150, 800)
    engine.step();
    EXPECT_NEAR(horizontal(), -0.5f, 1e-3);
    // The mouse is a single pointer, so it has to let go of the joystick before it can press the
    // button; the axis is back at 0 afterwards.
    send(synthetic::mouseButton(false, 75, 400));
    send(synthetic::mouseButton(true, 850, 450));  // pixel (1700, 900): the sprint button
    engine.step();
    EXPECT_TRUE(jump());
    EXPECT_FLOAT_EQ(horizontal(), 0);
}

TEST_F(TouchControls, ATapOnTheSprintButtonBetweenFramesSprintsForOneFrame) {
    finger(SDL_FINGERDOWN, 3, {1700, 900});
    // Down and up both arrive before the step, so the press has to be remembered until one frame
    // has seen it.
    finger(SDL_FINGERUP, 3, {1700, 900});
    engine.step();
    EXPECT_TRUE(jump());
    engine.step();
    EXPECT_FALSE(jump());
}

TEST_F(TouchControls, PressesOnTheUiAreNotTheJoysticks) {
    // This area covers the joystick's centre at (200, 800) but not the button at (1700, 900), so
    // only the second finger gets through.
    engine.inputDevices().setUiHitTest([](glm::vec2 p) { return p.x < 400 && p.y > 700; });
    finger(SDL_FINGERDOWN, 1, {200, 800});
    finger(SDL_FINGERMOTION, 1, {300, 800});
    finger(SDL_FINGERDOWN, 2, {1700, 900});
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), 0);
    EXPECT_TRUE(jump()) << "the sprint button lies outside the UI control";
}

TEST_F(TouchControls, OtherModesLeaveTheWidgetsAlone) {
    for (auto mode : {InputSettings::Mode::Keyboard, InputSettings::Mode::Controller, InputSettings::Mode::Mouse}) {
        InputSettings settings;
        settings.mode = mode;
        engine.inputDevices().setSettings(settings);
        finger(SDL_FINGERDOWN, 1, {200, 800});
        finger(SDL_FINGERMOTION, 1, {300, 800});
        finger(SDL_FINGERDOWN, 2, {1700, 900});
        engine.step();
        EXPECT_FALSE(stick.pressed());
        EXPECT_FALSE(button.pressed());
        EXPECT_FALSE(jump());
        // Both fingers lift so that the next mode starts with none held over from this one.
        finger(SDL_FINGERUP, 1, {300, 800});
        finger(SDL_FINGERUP, 2, {1700, 900});
    }
}

TEST_F(TouchControls, LosingFocusLetsGoOfTheWidgets) {
    finger(SDL_FINGERDOWN, 1, {200, 800});
    finger(SDL_FINGERMOTION, 1, {300, 800});
    finger(SDL_FINGERDOWN, 2, {1700, 900});
    engine.step();
    // No finger-up is sent for either finger, so the loss of focus alone has to release both
    // widgets.
    send(synthetic::focusLost());
    engine.step();
    EXPECT_FLOAT_EQ(horizontal(), 0);
    EXPECT_FALSE(jump());
}

TEST_F(TouchControls, RemovedWidgetsLeaveTheDevices) {
    finger(SDL_FINGERDOWN, 1, {200, 800});
    finger(SDL_FINGERMOTION, 1, {300, 800});
    // The joystick goes while finger 1 still holds it. The step completes the removal, and the
    // same finger then moves on with no widget left to receive it.
    engine.destroy(object);
    engine.destroy(buttonObject);
    engine.step();
    finger(SDL_FINGERMOTION, 1, {250, 800});
    finger(SDL_FINGERDOWN, 2, {1700, 900});
    engine.step();  // under ASan a stale widget pointer would show here
    EXPECT_FLOAT_EQ(horizontal(), 0);
    EXPECT_FALSE(jump());
}

}  // namespace
