/*
 * Tests how a pointer position becomes a hit, a press, a click and a selection. Most tests build a
 * few overlapping or neighbouring widgets, play frames with the pointer held or not, and count
 * what the listeners receive. A click needs a press and a release on the same control, with the
 * control still active and interactable at the release. Further tests cover when the UI claims the
 * pointer from the world, the overlay slot, and which graphic a control uses as its target.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"

#include <vector>

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Toggle;
using testing_support::UiTest;

// Screen pixel of a layout point on a 1920×1080 canvas at scale 1 (layout y up from the centre).
glm::vec2 px(float x, float y) { return {960.0f + x, 540.0f - y}; }

TEST_F(UiTest, HitTestingFindsTheTopmostActiveRaycastTarget) {
    auto& back = canvas("Back", 0);
    auto& front = canvas("Front", 5);
    auto& a = widget(back, "a", {0, 0}, {400, 400});
    a.addComponent<Image>();
    auto& b = widget(back, "b", {0, 0}, {200, 200});  // later sibling: on top of a
    b.addComponent<Image>();
    auto& label = widget(b, "label", {0, 0}, {100, 100});
    label.addComponent<engine::Text>("hello");  // not a raycast target: b stays the hit
    // The last sibling so far and right over the centre, so it would win the hit there if being
    // inactive did not rule it out.
    auto& hidden = widget(back, "hidden", {0, 0}, {100, 100});
    hidden.addComponent<Image>();
    hidden.setActive(false);
    // Lies beyond b, which ends at x 100, and inside a, which ends at 200. With the ghost ignored,
    // the hit has to be a.
    auto& ghost = widget(back, "ghost", {150, 0}, {60, 60});
    ghost.addComponent<Image>().raycastTarget = false;
    auto& onTop = widget(front, "onTop", {-150, 0}, {60, 60});  // drawn over a although created later in a later canvas
    onTop.addComponent<Image>();
    // Above b's top edge at y 100 and still inside a, so a is what remains once the disabled image
    // is passed over.
    auto& offImage = widget(back, "offImage", {0, 150}, {60, 60});
    offImage.addComponent<Image>().setEnabled(false);
    // No frame has run since the widgets were made, so the layout is brought up to date by hand
    // before asking for hits.
    engine.ui().layout();

    struct Case {
        glm::vec2 at;
        GameObject* expected;
        const char* why;
    };
    const Case cases[] = {
        {px(0, 0), &b, "the later sibling covers the earlier one; an inactive one and a label take nothing"},
        {px(150, 0), &a, "a graphic that is no raycast target lets the pointer through"},
        {px(-150, 0), &onTop, "a later canvas is on top"},
        {px(0, 150), &a, "a disabled image takes nothing"},
        {px(300, 0), nullptr, "nothing there"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.ui().objectAt(c.at), c.expected) << c.why;
}

TEST_F(UiTest, AClickRunsTheHandlersOfTheButtonUnderTheLabel) {
    auto& root = canvas();
    Button& ok = button(root, "ok", {0, 0});
    // As large as the button itself, so the click surely falls within the label's area and must
    // still reach the button.
    auto& label = widget(ok.gameObject(), "label", {0, 0}, {200, 80});
    label.addComponent<engine::Text>("OK");
    int clicks = 0;
    ok.onClick.addListener([&] { ++clicks; });
    click(px(10, 5));
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the button after the release.
    EXPECT_TRUE(engine.ui().pointerOverUi());
}

TEST_F(UiTest, ANonInteractableButtonIgnoresClicksAndBlocksWhatIsBehindIt) {
    auto& root = canvas();
    // Larger than the locked button and under the click as well, so it would react if the press
    // fell through.
    Button& behind = button(root, "behind", {0, 0}, {400, 400});
    Button& locked = button(root, "locked", {0, 0});
    locked.setInteractable(false);
    int behindClicks = 0, lockedClicks = 0;
    behind.onClick.addListener([&] { ++behindClicks; });
    locked.onClick.addListener([&] { ++lockedClicks; });

    click(px(0, 0));
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(engine.ui().currentSelected(), nullptr) << "a locked button is not selected by a press";
    EXPECT_EQ(locked.state(), engine::Selectable::State::Disabled);
    // click() reports whether the click was carried out.
    EXPECT_FALSE(locked.click()) << "nor does code click it";
    EXPECT_EQ(lockedClicks, 0);

    // The same click works once the button is unlocked, so the lock alone was what stopped it
    // before.
    locked.setInteractable(true);
    click(px(0, 0));
    EXPECT_EQ(lockedClicks, 1);
}

TEST_F(UiTest, AChildControlOfALockedButtonStillWorks) {
    // A lock sign on a locked skin button opens the unlock panel.
    auto& root = canvas();
    Button& skin = button(root, "4", {0, 0});
    skin.setInteractable(false);
    // A child of the locked button and drawn over its centre, so the press finds it first. Its
    // parent's lock must not spread to it.
    Button& lockSign = button(skin.gameObject(), "lock", {0, 0}, {60, 60});
    int opened = 0;
    lockSign.onClick.addListener([&] { ++opened; });
    click(px(0, 0));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(engine.ui().currentSelected(), &lockSign.gameObject());
    // Refreshes the nodes before their greyed flags are read.
    engine.ui().layout();
    for (const auto& n : engine.ui().nodes()) {
        if (n.object == &lockSign.gameObject()) {
            EXPECT_FALSE(n.greyed) << "its own state decides its look";
        }
        if (n.object == &skin.gameObject()) {
            EXPECT_TRUE(n.greyed);
        }
    }
}

TEST_F(UiTest, TheSelectedControlIsTheOneLastPressedAndIsSetBeforeItsHandlersRun) {
    auto& root = canvas();
    Button& first = button(root, "first", {-300, 0});
    Button& second = button(root, "second", {300, 0});
    std::vector<GameObject*> seenBySecond;
    // Notes the selection at the moment the handler runs; checking after the click could not tell
    // whether it was set before or after.
    second.onClick.addListener([&] { seenBySecond.push_back(engine.ui().currentSelected()); });

    click(px(-300, 0));
    EXPECT_EQ(engine.ui().currentSelected(), &first.gameObject());
    click(px(300, 0));
    EXPECT_EQ(engine.ui().currentSelected(), &second.gameObject());
    EXPECT_EQ(seenBySecond, std::vector<GameObject*>{&second.gameObject()});
    // Far above both buttons but still on the screen, whose top is at y 540.
    click(px(0, 400));  // empty space
    EXPECT_EQ(engine.ui().currentSelected(), &second.gameObject()) << "pressing nothing keeps the last pressed";

    // A handler that hides the pressed control (a tab button) still finds it selected.
    second.onClick.addListener([&] { engine.ui().currentSelected()->setActive(false); });
    click(px(300, 0));
    EXPECT_FALSE(second.gameObject().activeSelf());
}

TEST_F(UiTest, AReleaseAwayFromThePressedButtonDoesNotClick) {
    auto& root = canvas();
    Button& a = button(root, "a", {-300, 0});
    Button& b = button(root, "b", {300, 0});
    int aClicks = 0, bClicks = 0;
    a.onClick.addListener([&] { ++aClicks; });
    b.onClick.addListener([&] { ++bClicks; });
    // Spelled out frame by frame because click() would press and release at one place. The pointer
    // goes down on a, moves while held, and comes up over b.
    frame(px(-300, 0), false);
    frame(px(-300, 0), true);
    EXPECT_TRUE(a.pressed());
    frame(px(300, 0), true);
    EXPECT_FALSE(a.pressed()) << "the pressed look goes while the pointer is off it";
    frame(px(300, 0), false);
    // a misses the release and b missed the press, so neither has a full click.
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(bClicks, 0);
}

TEST_F(UiTest, AButtonDeactivatedWhilePressedIsNotClicked) {
    auto& root = canvas();
    Button& a = button(root, "a", {0, 0});
    int clicks = 0;
    a.onClick.addListener([&] { ++clicks; });
    frame(px(0, 0), false);
    frame(px(0, 0), true);
    // Falls between the press and the release, so the press was valid and only the state at the
    // release can prevent the click.
    a.gameObject().setActive(false);
    frame(px(0, 0), false);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ToggleRaisesValueChangedOnlyWhenTheStateChanges) {
    auto& root = canvas();
    auto& t = widget(root, "toggle", {0, 0}, {80, 80});
    t.addComponent<Image>();
    Toggle& toggle = t.addComponent<Toggle>();
    auto& mark = widget(t, "mark", {0, 0}, {40, 40});
    mark.addComponent<Image>();
    toggle.checkmark = mark.ref();
    std::vector<bool> events;
    toggle.onValueChanged.addListener([&](bool on) { events.push_back(on); });

    // Raises no event but still updates the checkmark, so the mark cannot depend on a listener.
    toggle.setIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.activeSelf());
    toggle.setIsOn(false);  // no change
    EXPECT_TRUE(events.empty());
    toggle.setIsOn(true);
    toggle.setIsOn(true);  // no change
    // Three calls of setIsOn and the silent one have left a single event, from the one real
    // change.
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(mark.activeSelf());
    click(px(0, 0));  // a click flips it
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.isOn());
    // The lock holds back the pointer only; the call from code below still changes the state and
    // raises the event.
    toggle.setInteractable(false);
    click(px(0, 0));
    EXPECT_EQ(events.size(), 2u) << "a non-interactable toggle ignores clicks";
    toggle.setIsOn(true);  // code still may
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

TEST_F(UiTest, TheUiCapturesThePointerOverWidgetsAndDuringPressesThatBeganOnThem) {
    auto& root = canvas();
    button(root, "b", {0, 0});
    // Hovering is enough to capture the pointer; nothing has to be pressed.
    frame(px(0, 0), false);
    EXPECT_TRUE(engine.ui().pointerCaptured());
    frame(px(600, 0), false);
    EXPECT_FALSE(engine.ui().pointerCaptured());
    // The pointer was up in the frame before, so this counts as a press that begins on the button.
    frame(px(0, 0), true);
    frame(px(600, 0), true);  // dragged off, still held
    // Where the press began decides, so a drag that leaves the widget does not start acting on the
    // world midway.
    EXPECT_TRUE(engine.ui().pointerCaptured());
    frame(px(600, 0), false);
    EXPECT_FALSE(engine.ui().pointerCaptured());
    // The other way round: the press starts on empty space, so the UI does not claim it.
    frame(px(600, 0), true);  // a press on the world is the world's
    EXPECT_FALSE(engine.ui().pointerCaptured());
}

TEST_F(UiTest, TheFullScreenOverlayTakesAllPointerInputWhileItIsActive) {
    auto& root = canvas("Menu", 100);
    Button& menuButton = button(root, "play", {0, 0});
    int menuClicks = 0;
    menuButton.onClick.addListener([&] { ++menuClicks; });
    // The menu's sort order of 100 would beat -5 if the two were compared in the usual way.
    auto& overlay = canvas("Overlay", -5);  // its sort order does not matter: the slot is on top
    Button& close = button(overlay, "close", {600, 300});
    int closed = 0;
    close.onClick.addListener([&] { ++closed; });
    engine.ui().setOverlay(&overlay);

    // The overlay has nothing drawn at the centre, and the menu button is right there, yet the
    // click must not get through to it.
    click(px(0, 0));
    EXPECT_EQ(menuClicks, 0);
    EXPECT_TRUE(engine.ui().pointerCaptured());
    click(px(600, 300));
    EXPECT_EQ(closed, 1);

    // Deactivating is enough to give the pointer back; the overlay slot itself is not cleared.
    overlay.setActive(false);
    click(px(0, 0));
    EXPECT_EQ(menuClicks, 1);
}

TEST_F(UiTest, AControlTakesAnyTargetGraphicAndFallsBackToItsOwnOnceThatOneIsGone) {
    auto& root = canvas();
    auto& panel = widget(root, "panel", {0, 0}, {400, 400});
    auto& panelImage = panel.addComponent<Image>();
    Button& b = button(panel, "b", {0, 0});
    // The three targets tried below stand in different relations to the button: an image on a
    // child, the button's own image and one on its parent.
    auto& icon = widget(b.gameObject(), "icon", {0, 0}, {40, 40});
    auto& iconImage = icon.addComponent<Image>();
    b.setTargetGraphic(&iconImage);
    EXPECT_EQ(b.target(), &iconImage);
    b.setTargetGraphic(b.gameObject().getComponent<Image>());
    EXPECT_EQ(b.target(), b.gameObject().getComponent<Image>());
    b.setTargetGraphic(&panelImage);  // above it: a link, so it keeps nothing alive
    EXPECT_EQ(b.target(), &panelImage);
    // Made the target again so that the object destroyed next is the one in use, which forces the
    // fallback to the button's own image.
    b.setTargetGraphic(&iconImage);
    engine.destroy(icon);
    engine.step();
    EXPECT_EQ(b.target(), b.gameObject().getComponent<Image>()) << "the removed one is never used";
}

}  // namespace
