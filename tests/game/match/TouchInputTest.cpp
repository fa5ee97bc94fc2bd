// TouchInputManager: the joystick follows a touch only when the touch begins inside the control area.
#include "tests/support/MatchFixture.h"

#include "engine/input/JoystickWidget.h"
#include "engine/input/SprintButtonWidget.h"
#include "engine/ui/RectTransform.h"
#include "game/match/TouchInputManager.h"

namespace {

using match_testing::MatchTest;

// Fixture for the on-screen controls. Its constructor fixes a 1920 by 1080 screen and a released
// pointer before a match starts, so the pixel points in the tests keep one meaning. Each test
// calls match.start() itself, because some first have to change the screen or a preference.
class TouchTest : public MatchTest {
protected:
    TouchTest() {
        engine.screen() = {1920, 1080, 1.0f};
        pointer.setPointer(false, {0.0f, 0.0f});
    }

    // Takes the first control area in the scene, so a match must have been started. The lookup is
    // repeated on each call and nothing is cached, and an empty scene ends the test with an
    // exception instead of a null reference.
    TouchInputManager& area() {
        for (TouchInputManager* t : engine.world().findObjectsOfType<TouchInputManager>()) return *t;
        throw std::runtime_error("no control area");
    }
    glm::vec2 joystickAt() { return glm::vec2(area().joystick->transform().position()); }
    // Holds the pointer down and runs one frame so that the game sees it. The widget's own press
    // is a separate path, which the tests call directly.
    void press(glm::vec2 at) {
        pointer.setPointer(true, at);
        match.frames(1);
    }

    // An alias of the match's scripted input. The base class is built first, so it is already
    // bound when the constructor body uses it.
    engine::ScriptedInput& pointer = match.steering;
};

TEST_F(TouchTest, TheLeftHandControlAreaIsTheLowerLeftOfTheScreen) {
    match.start();
    // Y grows downwards here: (200, 900) is near the bottom and (200, 100) near the top. (900,
    // 500) still counts, just left of the middle (960) and just above half height (540).
    TouchInputManager& left = area();
    EXPECT_TRUE(left.inControlArea({200, 900}));
    EXPECT_TRUE(left.inControlArea({900, 500}));
    EXPECT_FALSE(left.inControlArea({1500, 900})) << "the sprint button's side";
    EXPECT_FALSE(left.inControlArea({200, 100})) << "the score and the booster panels";
}

TEST_F(TouchTest, ATouchInTheAreaMovesTheJoystickThereAndDraggingDoesNotMoveItFurther) {
    match.start();
    const glm::vec2 rest = joystickAt();
    // In the touch-joystick mode the widget holds on to the touch; in others it goes back to rest.
    engine::InputSettings touch;
    touch.mode = engine::InputSettings::Mode::TouchJoystick;
    engine.inputDevices().setSettings(touch);
    auto& widget = *area().joystick->getComponent<engine::JoystickWidget>();
    // 7 is the touch's id; the drag and the release below must give the same one to be taken as
    // the same touch.
    ASSERT_TRUE(widget.press(7, {600, 700}));
    press({600, 700});
    EXPECT_EQ(joystickAt(), glm::vec2(600, 700));
    pointer.setPointer(true, {700, 650});
    widget.drag(7, {700, 650});
    match.frames(3);
    EXPECT_EQ(joystickAt(), glm::vec2(600, 700)) << "held: it stays where the touch began";
    // Both the widget and the pointer have to let go before the frame that brings the joystick
    // back.
    widget.release(7);
    pointer.setPointer(false, {700, 650});
    match.frames(1);
    EXPECT_EQ(joystickAt(), rest) << "let go: back to its resting place";
}

TEST_F(TouchTest, ATouchOutsideTheAreaNeverMovesTheJoystick) {
    match.start();
    const glm::vec2 rest = joystickAt();
    auto& widget = *area().joystick->getComponent<engine::JoystickWidget>();
    EXPECT_FALSE(widget.press(3, {1500, 300})) << "the widget refuses it";
    press({1500, 300});
    EXPECT_EQ(joystickAt(), rest);
}

TEST_F(TouchTest, TheRightHandLayoutHasItsAreaOnTheRight) {
    // Set before the start, so that the match is laid out with it. The two points are those of the
    // left-hand test with the answers swapped.
    engine.preferences().setInt("ControlPref", 1);
    match.start();
    TouchInputManager& right = area();
    EXPECT_TRUE(right.inControlArea({1500, 900}));
    EXPECT_FALSE(right.inControlArea({200, 900}));
}

// The controls' sizes are in window pixels and their places in the layout's scaled units, so on a small screen
// the corners would cut them. At rest every one shows whole; where it fits at its place it stays there.
TEST_F(TouchTest, AtRestTheJoystickAndTheSprintButtonShowWholeOnEveryScreen) {
    struct Case {
        const char* what;
        int width, height;
        bool atItsPlace;  // the layout's place already holds the whole control
    };
    const Case cases[] = {
        {"the reference screen", 1920, 1080, true},
        {"a phone held upright", 780, 1688, false},
        {"a phone on its side", 1688, 780, true},
        {"a small window", 640, 360, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.screen() = {c.width, c.height, 1.0f};
        match.start();
        match.frames(2);
        const glm::vec2 screen = engine.screen().size();
        // True when a circle's bounding square lies on the screen, edges included. On 640 by 360,
        // a reach of 100 needs a centre from 100 to 540 across and from 100 to 260 down.
        const auto whole = [&](glm::vec2 centre, float reach) {
            return centre.x - reach >= 0.0f && centre.y - reach >= 0.0f && centre.x + reach <= screen.x &&
                   centre.y + reach <= screen.y;
        };
        // Counts the controls checked, since loops that found none would otherwise pass.
        int seen = 0;
        for (const engine::JoystickWidget* j : engine.world().findObjectsOfType<engine::JoystickWidget>()) {
            if (!j->gameObject().activeInHierarchy()) continue;
            ++seen;
            const float reach = j->radius * engine::JoystickWidget::kRingScale;
            EXPECT_TRUE(whole(j->basePosition(), reach)) << j->basePosition().x << "," << j->basePosition().y;
            const glm::vec2 place = j->gameObject().getComponent<engine::RectTransform>()->screenRect().center();
            // Checked both ways: where the place is too near an edge, the joystick must really
            // have moved from it.
            EXPECT_EQ(j->basePosition() == place, c.atItsPlace);
        }
        for (const engine::SprintButtonWidget* b : engine.world().findObjectsOfType<engine::SprintButtonWidget>()) {
            if (!b->gameObject().activeInHierarchy()) continue;
            ++seen;
            EXPECT_TRUE(whole(b->center(), b->radius)) << b->center().x << "," << b->center().y;
        }
        EXPECT_EQ(seen, 2) << "one joystick and one sprint button";
    }
}

}  // namespace
