/*
 * Checks how KeyboardSource turns SDL key events into steering axes, named buttons and the sprint
 * state. Events go in through handleEvent, and a call to sample then writes the axes and buttons
 * into an Input, while sprint is asked of the source itself with sprintHeld. The source is not
 * registered with the Input; the cases call sample by hand, which lets them place events exactly
 * before or between two frames. Tables cover steering and the UI keys, and single cases cover
 * remapping, short taps and loss of focus.
 */
#include "engine/input/KeyboardSource.h"

#include "SyntheticEvents.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using engine::Input;
using engine::KeyboardSource;
using synthetic::key;

namespace {

struct Frame {
    float horizontal, vertical;
};

// Presses the keys, samples them into an Input of its own and releases them again. The new Input
// keeps out values of an earlier call, and the releases let a case use the same keyboard for
// several calls in a row.
Frame sampleKeys(KeyboardSource& keyboard, const std::vector<SDL_Scancode>& held) {
    for (SDL_Scancode k : held) keyboard.handleEvent(key(true, k));
    Input input;
    input.beginFrame();
    keyboard.sample(input);
    for (SDL_Scancode k : held) keyboard.handleEvent(key(false, k));
    return {input.getAxis("Horizontal"), input.getAxis("Vertical")};
}

struct SteeringCase {
    const char* what;
    // Lets GoogleTest print the case's name when it fails, rather than the struct's bytes.
    friend void PrintTo(const SteeringCase& c, std::ostream* os) { *os << c.what; }
    std::vector<SDL_Scancode> held;
    float horizontal, vertical;
};

class KeyboardSteering : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(KeyboardSteering, GivesTheAxesOfTheHeldKeys) {
    KeyboardSource keyboard;
    const SteeringCase& c = GetParam();
    const Frame f = sampleKeys(keyboard, c.held);
    EXPECT_FLOAT_EQ(f.horizontal, c.horizontal) << c.what;
    EXPECT_FLOAT_EQ(f.vertical, c.vertical) << c.what;
}

// Opposite directions cancel even across the two key sets (A with the right arrow gives 0), and
// two keys for one direction count once (D with the right arrow gives 1). A diagonal is not
// shortened: W and D give 1 on both axes.
INSTANTIATE_TEST_SUITE_P(
    ArrowsAndWasd, KeyboardSteering,
    ::testing::Values(
        SteeringCase{"nothing", {}, 0, 0}, SteeringCase{"right arrow", {SDL_SCANCODE_RIGHT}, 1, 0},
        SteeringCase{"left arrow", {SDL_SCANCODE_LEFT}, -1, 0}, SteeringCase{"up arrow", {SDL_SCANCODE_UP}, 0, 1},
        SteeringCase{"down arrow", {SDL_SCANCODE_DOWN}, 0, -1}, SteeringCase{"D", {SDL_SCANCODE_D}, 1, 0},
        SteeringCase{"A", {SDL_SCANCODE_A}, -1, 0}, SteeringCase{"W", {SDL_SCANCODE_W}, 0, 1},
        SteeringCase{"S", {SDL_SCANCODE_S}, 0, -1}, SteeringCase{"W and D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, 1, 1},
        SteeringCase{"left and right", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},
        SteeringCase{"A and right arrow", {SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, 0},
        SteeringCase{"W and down arrow, plus D", {SDL_SCANCODE_W, SDL_SCANCODE_DOWN, SDL_SCANCODE_D}, 1, 0},
        SteeringCase{"D and right arrow", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, 1, 0},
        SteeringCase{"space does not steer", {SDL_SCANCODE_SPACE}, 0, 0}),
    testing_support::CaseName{});

TEST(KeyboardSource, RemappedKeysSteerAndTheOldOnesNoLonger) {
    KeyboardSource keyboard;
    engine::InputSettings settings;
    // The new list replaces all the keys of that action, so "up" loses both W and the up arrow.
    settings.keys["up"] = {SDL_SCANCODE_I};
    settings.keys["left"] = {SDL_SCANCODE_J};
    settings.keys["sprint"] = {SDL_SCANCODE_RCTRL};
    keyboard.setKeyMap(settings);

    Frame f = sampleKeys(keyboard, {SDL_SCANCODE_I, SDL_SCANCODE_J});
    EXPECT_FLOAT_EQ(f.horizontal, -1);
    EXPECT_FLOAT_EQ(f.vertical, 1);
    f = sampleKeys(keyboard, {SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_A});
    EXPECT_FLOAT_EQ(f.horizontal, 0) << "A was mapped away";
    EXPECT_FLOAT_EQ(f.vertical, 0) << "W and up were mapped away";
    f = sampleKeys(keyboard, {SDL_SCANCODE_D});
    EXPECT_FLOAT_EQ(f.horizontal, 1) << "actions the settings leave alone keep their keys";

    Input input;
    keyboard.handleEvent(key(true, SDL_SCANCODE_RCTRL));
    // sprintHeld changes with sample, not with the event alone, so a sample has to come between
    // the key event and the question.
    keyboard.sample(input);
    EXPECT_TRUE(keyboard.sprintHeld());
    keyboard.handleEvent(key(false, SDL_SCANCODE_RCTRL));
    // Space sprints by default, as the tap case below shows, but no longer once "sprint" has been
    // given another key.
    keyboard.handleEvent(key(true, SDL_SCANCODE_SPACE));
    keyboard.sample(input);
    EXPECT_FALSE(keyboard.sprintHeld());
}

TEST(KeyboardSource, AnActionWithoutKeysNeverFires) {
    KeyboardSource keyboard;
    engine::InputSettings settings;
    // The settings start out with the default keys, so erasing an entry leaves the action with
    // none: D and the right arrow would otherwise give 1. The missing entry must not bring the
    // defaults back.
    settings.keys.erase("right");
    keyboard.setKeyMap(settings);
    EXPECT_FLOAT_EQ(sampleKeys(keyboard, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}).horizontal, 0);
}

TEST(KeyboardSource, ATapBetweenTwoFramesCountsForOneFrame) {
    KeyboardSource keyboard;
    // Both keys are up again before the first sample, so looking only at what is held at that
    // moment would miss them.
    keyboard.handleEvent(key(true, SDL_SCANCODE_SPACE));
    keyboard.handleEvent(key(false, SDL_SCANCODE_SPACE));
    keyboard.handleEvent(key(true, SDL_SCANCODE_ESCAPE));
    keyboard.handleEvent(key(false, SDL_SCANCODE_ESCAPE));
    Input input;
    input.beginFrame();
    keyboard.sample(input);
    EXPECT_TRUE(keyboard.sprintHeld());
    EXPECT_TRUE(input.getButtonDown("UiCancel"));
    // No events arrive before this second sample, so the remembered taps must have been used up by
    // the first.
    input.beginFrame();
    keyboard.sample(input);
    EXPECT_FALSE(keyboard.sprintHeld());
    EXPECT_FALSE(input.getButton("UiCancel"));
}

TEST(KeyboardSource, LosingFocusLetsGoOfEveryKey) {
    KeyboardSource keyboard;
    keyboard.handleEvent(key(true, SDL_SCANCODE_LEFT));
    // The left arrow gets no key-up, so only this event can bring the axis back from -1 to 0.
    keyboard.handleEvent(synthetic::focusLost());
    Input input;
    keyboard.sample(input);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0) << "the release of a key held while away never arrives";
}

struct UiKeyCase {
    const char* what;
    friend void PrintTo(const UiKeyCase& c, std::ostream* os) { *os << c.what; }
    SDL_Scancode key;
    // The modifier state travels inside the key event itself; no separate press of Shift or Alt is
    // sent.
    std::uint16_t mod;
    std::vector<std::string> buttons;  // exactly these UI buttons and "Pause" are held
};

class KeyboardUiButtons : public ::testing::TestWithParam<UiKeyCase> {};

TEST_P(KeyboardUiButtons, FeedTheNamedButtons) {
    const UiKeyCase& c = GetParam();
    KeyboardSource keyboard;
    keyboard.handleEvent(key(true, c.key, c.mod));
    Input input;
    input.beginFrame();
    keyboard.sample(input);
    // Going through all the names, not just the expected ones, makes a button that is held by
    // mistake fail as well as a missing one.
    for (const char* name : {"UiUp", "UiDown", "UiLeft", "UiRight", "UiSubmit", "UiCancel", "Pause"}) {
        const bool expected = std::find(c.buttons.begin(), c.buttons.end(), name) != c.buttons.end();
        EXPECT_EQ(input.getButton(name), expected) << c.what << ": " << name;
    }
}

// One key may feed two buttons, as Escape does, and a modifier may change the button (Tab) or take
// it away (Enter with Alt).
INSTANTIATE_TEST_SUITE_P(
    NavigationKeys, KeyboardUiButtons,
    ::testing::Values(UiKeyCase{"up arrow", SDL_SCANCODE_UP, KMOD_NONE, {"UiUp"}},
                      UiKeyCase{"down arrow", SDL_SCANCODE_DOWN, KMOD_NONE, {"UiDown"}},
                      UiKeyCase{"left arrow", SDL_SCANCODE_LEFT, KMOD_NONE, {"UiLeft"}},
                      UiKeyCase{"right arrow", SDL_SCANCODE_RIGHT, KMOD_NONE, {"UiRight"}},
                      UiKeyCase{"Tab", SDL_SCANCODE_TAB, KMOD_NONE, {"UiDown"}},
                      UiKeyCase{"Shift+Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, {"UiUp"}},
                      UiKeyCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, {"UiSubmit"}},
                      UiKeyCase{"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, {"UiSubmit"}},
                      UiKeyCase{"Alt+Enter toggles fullscreen, not a button", SDL_SCANCODE_RETURN, KMOD_LALT, {}},
                      UiKeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, {"UiCancel", "Pause"}},
                      UiKeyCase{"P", SDL_SCANCODE_P, KMOD_NONE, {"Pause"}},
                      UiKeyCase{"W steers but does not navigate", SDL_SCANCODE_W, KMOD_NONE, {}}),
    testing_support::CaseName{});

}  // namespace
