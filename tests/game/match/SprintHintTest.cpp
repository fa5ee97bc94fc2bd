// The sprint control shows whether a sprint is open: refused at a newborn snake's 300 points, open above them.
#include "tests/support/MatchFixture.h"

#include "engine/input/SprintButtonWidget.h"
#include "game/match/SprintHint.h"

#include <SDL_scancode.h>

#include <vector>

namespace {

using Mode = engine::InputSettings::Mode;

// The active layout's sprint button and the hint on it.
struct Control {
    // Both stay null when no hint is active, so the tests assert on them before use.
    engine::SprintButtonWidget* button = nullptr;
    SprintHint* hint = nullptr;
};

// Skips hints in inactive layouts; if several were active, the last one found would win. The
// button is looked up on the hint's parent, so a hint must sit directly under the object that
// carries the button widget.
Control activeControl(engine::Engine& engine) {
    Control c;
    for (SprintHint* h : engine.world().findObjectsOfType<SprintHint>()) {
        if (!h->gameObject().activeInHierarchy()) continue;
        c.hint = h;
        c.button = h->transform().parent()->gameObject().getComponent<engine::SprintButtonWidget>();
    }
    return c;
}

std::string caption(const SprintHint& hint) { return hint.caption ? hint.caption->text : std::string(); }

// The -1 for a missing icon lies outside the alpha range, so it can't be mistaken for a badge that
// is present but fully transparent at 0.
float iconAlpha(const SprintHint& hint) { return hint.icon ? hint.icon->color.a : -1.0f; }

TEST(SprintControl, AtANewbornsPointsTheSprintControlIsGreyedAndSaysToEatAndItLightsUpTheMomentPointsAllow) {
    for (const Mode mode : {Mode::Mouse, Mode::TouchJoystick}) {
        match_testing::Match m;
        engine::InputSettings input;
        input.mode = mode;
        m.engine.inputDevices().setSettings(input);
        m.start();
        m.steering.setButton("Jump", true);  // held all along: the refusal is shown even while the player presses
        // Exactly on the limit, which still refuses: at 300 the sprint stays shut and at 301 it
        // opens, so the rule is strictly more than kSprintPoints.
        m.player().points = Snake::kSprintPoints;
        m.frames(1);
        const Control c = activeControl(m.engine);
        ASSERT_NE(c.hint, nullptr);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(m.player().speedMultiplier, 1.0f) << "no sprint at 300 points";
        EXPECT_FALSE(c.button->ready);
        EXPECT_EQ(caption(*c.hint), SprintHint::kLockedText);
        // Kept as the baseline for the mouse case, where the badge must be brighter once the
        // sprint opens.
        const float dimmed = iconAlpha(*c.hint);

        // One point more with the button still held: the sprint must start without a new press,
        // and the control found before is read again after the next frame.
        m.player().points = Snake::kSprintPoints + 1;
        m.frames(1);
        EXPECT_GT(m.player().speedMultiplier, 1.0f) << "the sprint starts at 301";
        EXPECT_TRUE(c.button->ready);
        EXPECT_EQ(caption(*c.hint), SprintHint::readyText(input));
        if (mode == Mode::TouchJoystick) {
            EXPECT_EQ(iconAlpha(*c.hint), 0.0f) << "the engine draws the on-screen button; the badge stays out";
        } else {
            EXPECT_GT(iconAlpha(*c.hint), dimmed) << "the badge brightens";
        }
    }
}

TEST(SprintHintText, OnceOpenTheBadgeNamesHowThisDeviceSprints) {
    struct Case {
        Mode mode;
        std::vector<SDL_Scancode> keys;
        bool toggle;
        std::string text;
    };
    // Only keyboard mode reads the key list, and it names the first key: SPACE then LSHIFT gives
    // "HOLD SPACE". The mouse and controller cases carry SPACE too, to show that it is ignored
    // there. The toggle turns HOLD into PRESS, and with nothing to name the text is empty.
    const Case cases[] = {
        {Mode::Keyboard, {SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT}, false, "HOLD SPACE"},
        {Mode::Keyboard, {SDL_SCANCODE_LSHIFT}, true, "PRESS LEFT SHIFT"},
        {Mode::Keyboard, {}, false, ""},  // no key to name
        {Mode::Mouse, {SDL_SCANCODE_SPACE}, false, "HOLD LEFT BUTTON"},
        {Mode::Controller, {SDL_SCANCODE_SPACE}, false, "HOLD A"},
        {Mode::TouchJoystick, {SDL_SCANCODE_SPACE}, false, ""},
    };
    for (const Case& c : cases) {
        engine::InputSettings input;
        input.mode = c.mode;
        // Replaces the whole list, so the case with no keys really has none, whatever the default
        // settings hold.
        input.keys["sprint"] = c.keys;
        input.sprintToggle = c.toggle;
        EXPECT_EQ(SprintHint::readyText(input), c.text) << static_cast<int>(c.mode);
    }
}

}  // namespace

// The badge keeps its words between frames: a change of device, key or toggle in the middle of a match must
// still reach it at the next frame.
TEST(SprintHintText, TheBadgeFollowsAChangeOfSettingsInTheMiddleOfAMatch) {
    match_testing::Match m;
    engine::InputSettings input;
    input.mode = Mode::Mouse;
    m.engine.inputDevices().setSettings(input);
    m.start();
    // Above the limit, because the locked text is the same for every device and would hide a badge
    // that failed to follow the settings.
    m.player().points = Snake::kSprintPoints + 1;
    m.frames(2);
    std::vector<engine::InputSettings> steps;
    for (const Mode mode : {Mode::Controller, Mode::Keyboard}) {
        input.mode = mode;
        steps.push_back(input);
    }
    // The mode is still Keyboard from the loop above, so the new key and then the flipped toggle
    // each change the words shown. Each step copies the settings built up so far.
    input.keys["sprint"] = {SDL_SCANCODE_RSHIFT};
    steps.push_back(input);
    input.sprintToggle = !input.sprintToggle;
    steps.push_back(input);
    // Back to the first mode but with the toggle still flipped, so the words must differ from
    // those the match began with.
    input.mode = Mode::Mouse;
    steps.push_back(input);
    for (const engine::InputSettings& s : steps) {
        m.engine.inputDevices().setSettings(s);
        m.frames(1);
        // Looked up again at each step, since a change of mode can make another layout's hint the
        // active one.
        const Control c = activeControl(m.engine);
        ASSERT_NE(c.hint, nullptr);
        // The expected words come from readyText itself, so this checks only that the badge is up
        // to date; the table test above checks the wording.
        EXPECT_EQ(caption(*c.hint), SprintHint::readyText(s)) << static_cast<int>(s.mode);
    }
}
