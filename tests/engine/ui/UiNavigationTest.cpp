/*
 * Tests moving the selection by keys: first the pure geometry in UiNavigation, then the whole path
 * from a pressed key through engine steps to the selected control. The key fixture lays out six
 * buttons in two rows, named by their index, and records the names of those clicked. Most tests
 * tap a key and compare the selected name. The later ones put a panel over the buttons or lock
 * one, and check that keys no longer reach it.
 */
#include "UiFixture.h"

#include "engine/ui/UiNavigation.h"

#include <vector>

namespace {

using engine::Button;
using engine::GameObject;
using engine::UiNavigation;
using engine::UiSystem;
using testing_support::UiTest;

// Offset from the screen centre, y up, to a pixel with y down; px(300, -100) is the centre of
// button 5.
glm::vec2 px(float x, float y) { return {960.0f + x, 540.0f - y}; }

TEST(UiNavigationMath, PicksTheNearestControlAheadPreferringStraightLines) {
    // A 3×2 grid, 100 pixels apart, from the middle of the top row.
    const std::vector<glm::vec2> c{{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}};
    // Index 1 is the control the search starts from, so it is skipped and cannot be its own
    // neighbour.
    const std::vector<bool> skip{false, true, false, false, false, false};
    struct Case {
        glm::vec2 direction;
        int expected;
    };
    // Directions are in pixels, so y 1 points down. From (100, 0) that finds 4, straight below,
    // rather than 3 or 5 on the diagonals. Nothing lies above, which gives -1.
    const Case cases[] = {{{1, 0}, 2}, {{-1, 0}, 0}, {{0, 1}, 4}, {{0, -1}, -1}};
    for (const Case& k : cases) {
        EXPECT_EQ(UiNavigation::nearestInDirection({100, 0}, k.direction, c, skip), k.expected)
            << k.direction.x << "," << k.direction.y;
    }
    // Index 1 is both the highest and the furthest left. An empty list gives -1.
    EXPECT_EQ(UiNavigation::firstInReadingOrder({{300, 52}, {100, 50}, {200, 300}}), 1);
    EXPECT_EQ(UiNavigation::firstInReadingOrder({}), -1);
}

class UiKeysTest : public UiTest {
protected:
    // Two rows of three buttons.
    void SetUp() override {
        auto& root = canvas();
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Columns stand at x -300, 0 and 300 and rows at y 100 and -100. At the default
                // size of 200×80 the buttons do not touch.
                Button& b = button(root, std::to_string(row * 3 + col),
                                   {-300.0f + 300.0f * col, 100.0f - 200.0f * row});
                b.onClick.addListener([this, name = b.gameObject().name()] { clicked.push_back(name); });
                grid.push_back(&b);
            }
        }
    }
    // An empty string stands for no selection, so tests can compare names without a null check.
    std::string selectedName() {
        GameObject* s = engine.ui().currentSelected();
        return s ? s->name() : "";
    }
    std::vector<Button*> grid;
    std::vector<std::string> clicked;
};

TEST_F(UiKeysTest, ArrowsMoveTheSelectionAcrossTheGridAndShowTheFocus) {
    engine.step();
    EXPECT_FALSE(engine.ui().focusVisible());
    tap(UiSystem::kDown);  // nothing selected yet: the first control in reading order
    EXPECT_EQ(selectedName(), "0");
    EXPECT_TRUE(engine.ui().focusVisible());
    const std::pair<const char*, const char*> steps[] = {
        {UiSystem::kRight, "1"}, {UiSystem::kRight, "2"}, {UiSystem::kRight, "2"},  // no wrap at the edge
        {UiSystem::kDown, "5"},  {UiSystem::kLeft, "4"},  {UiSystem::kUp, "1"},
    };
    for (const auto& [key, expected] : steps) {
        tap(key);
        EXPECT_EQ(selectedName(), expected) << "after " << key;
    }
    click(px(300, -100));  // the pointer hides the focus frame and selects what it pressed
    EXPECT_FALSE(engine.ui().focusVisible());
    EXPECT_EQ(selectedName(), "5");
}

TEST_F(UiKeysTest, TabStepsThroughTheControlsInDrawingOrderAndWraps) {
    std::vector<std::string> seen;
    // Six controls and a seventh press, which has to come round to the first. Stepping back from
    // there wraps the other way, to the last.
    for (int i = 0; i < 7; ++i) {
        tap(UiSystem::kNext);
        seen.push_back(selectedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "0"}));
    tap(UiSystem::kPrevious);
    EXPECT_EQ(selectedName(), "5");
}

TEST_F(UiKeysTest, SubmitPressesTheSelectedControlAndSkipsLockedOnes) {
    // Right from 0 would normally stop at 1; locked, it is passed over and 2 is next.
    grid[1]->setInteractable(false);
    tap(UiSystem::kNext);
    tap(UiSystem::kRight);  // over the locked one
    EXPECT_EQ(selectedName(), "2");
    tap(UiSystem::kSubmit);
    EXPECT_EQ(clicked, std::vector<std::string>{"2"});
}

TEST_F(UiKeysTest, HeldArrowsRepeatAfterADelay) {
    tap(UiSystem::kNext);  // "0"
    // Set directly instead of through tap(), which would release the key after one frame and leave
    // nothing to repeat.
    input.setButton(UiSystem::kRight, true);
    engine.step();  // the press: "1"
    EXPECT_EQ(selectedName(), "1");
    for (int i = 0; i < 20; ++i) engine.step();  // 1/3 s: still before the repeat delay
    EXPECT_EQ(selectedName(), "1");
    // The key has now been held for 33 steps, a little over half a second. That allows exactly one
    // repeat: a second would have no visible effect at the row's end.
    for (int i = 0; i < 12; ++i) engine.step();  // past the delay
    EXPECT_EQ(selectedName(), "2");
    input.setButton(UiSystem::kRight, false);
}

TEST_F(UiKeysTest, ControlsCoveredByAPanelCannotBeReached) {
    auto& popup = canvas("Popup", 10);
    // The buttons reach 400 to the sides and 140 up and down, so this panel covers them all, and
    // the higher sort order puts its canvas in front.
    auto& panel = widget(popup, "panel", {0, 0}, {1900, 1000});
    panel.addComponent<engine::Image>();
    Button& close = button(panel, "close", {0, 0});
    close.cancel = true;
    int closed = 0;
    close.onClick.addListener([&] { ++closed; });
    // With a single reachable control, stepping on comes back to it.
    for (int i = 0; i < 3; ++i) {
        tap(UiSystem::kNext);
        EXPECT_EQ(selectedName(), "close");
    }
    tap(UiSystem::kCancel);  // Escape clicks the topmost cancel button
    EXPECT_EQ(closed, 1);
}

TEST_F(UiKeysTest, SubmitNeverPressesAControlThatAPanelNowCovers) {
    // The pressed control opens a panel over itself, as a daily gift opens its congratulation panel.
    auto& popup = canvas("Popup", 10);
    auto& panel = widget(popup, "panel", {0, 0}, {1900, 1000});
    panel.addComponent<engine::Image>();
    popup.setActive(false);
    // Added after the fixture's own listener, which records the name, so a press is both recorded
    // and opens the panel.
    grid[0]->onClick.addListener([&] { popup.setActive(true); });
    struct Case {
        const char* name;
        bool sameFrame;  // Enter held down in the very frame of the click's release
    };
    for (const Case c : {Case{"later frames", false}, Case{"the click's frame", true}}) {
        SCOPED_TRACE(c.name);
        popup.setActive(false);
        clicked.clear();
        frame(centerOf(grid[0]->gameObject()), false);
        frame(centerOf(grid[0]->gameObject()), true);
        // Set before the step that releases the pointer, so that one step sees both the click and
        // the Submit press.
        if (c.sameFrame) input.setButton(UiSystem::kSubmit, true);
        frame(centerOf(grid[0]->gameObject()), false);
        input.setButton(UiSystem::kSubmit, false);
        // A step with Submit up, so the taps that follow are new presses and not a continued hold.
        engine.step();
        for (int i = 0; i < 3; ++i) tap(UiSystem::kSubmit);
        EXPECT_EQ(clicked, std::vector<std::string>{"0"}) << "only the click pressed it";
        EXPECT_EQ(selectedName(), "") << "the selection does not stay behind the panel";
    }
}

TEST_F(UiKeysTest, SubmitNeverPressesAControlThatTurnedLocked) {
    tap(UiSystem::kNext);
    ASSERT_EQ(selectedName(), "0");
    // Locked after it was selected, so Submit has to look at the control's present state and not
    // rely on the check made when selecting.
    grid[0]->setInteractable(false);
    tap(UiSystem::kSubmit);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(UiTest, ASelectedSliderTakesLeftAndRight) {
    auto& root = canvas();
    auto& s = widget(root, "slider", {0, 0}, {400, 40});
    s.addComponent<engine::Image>();
    auto& slider = s.addComponent<engine::Slider>();
    // Starts mid-range so there is room both ways. A key press moves the value by 0.1: one Right
    // gives 0.6, two Lefts give 0.4.
    slider.setValueWithoutNotify(0.5f);
    engine.ui().setSelected(&s);
    tap(UiSystem::kRight);
    EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
    tap(UiSystem::kLeft);
    tap(UiSystem::kLeft);
    EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
    // Left and Right were spent on the value, so the selection must not have moved.
    EXPECT_EQ(engine.ui().currentSelected(), &s);
}

}  // namespace
