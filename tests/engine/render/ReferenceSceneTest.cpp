// Small scenes rendered headless with the software renderer, compared with pictures checked in under
// tests/engine/reference. After an intended change:  COIL_UPDATE_REFERENCES=1 build/tests/engine_tests
// --gtest_filter='Reference*'  and look at the new pictures before committing them.
#include "ReferenceImage.h"
#include "RenderFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/JoystickWidget.h"
#include "engine/input/SprintButtonWidget.h"
#include "engine/services/AdvertisementOverlay.h"
#include "engine/ui/AdvertisementView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <set>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Widgets;
using testing_support::compareWithReference;
using testing_support::RenderTest;

// Joins the headless fixture to the picture comparison: a test builds its scene, then ends with
// expectMatches, which draws it and compares it with the reference of that name.
class ReferenceScene : public RenderTest {
protected:
    // The pointer starts off the screen, so that it hovers over nothing.
    ReferenceScene() { input.setPointer(false, glm::vec2(-100.0f)); }
    // Drawing runs one more engine frame, so the picture shows the scene after that step and not
    // exactly as the test left it.
    void expectMatches(const std::string& name) {
        const auto result = compareWithReference(name, shoot());
        EXPECT_TRUE(result.ok) << result.message;
    }
    // Bound before the constructor body runs, which already moves the pointer through it.
    engine::ScriptedInput& input = engine.scriptedInput();
};

TEST_F(ReferenceScene, SpritesWithTintsAlphaFacingTilesAndARing) {
    camera(6.0f, {0.06f, 0.07f, 0.14f, 1});
    // Heights set the layers, seen from the camera at y = 10: floor at -2, ring at -1, small discs
    // at 0, arrows at 0.5 and the large disc at 1 over them.
    auto& floor = sprite(tile, {0, -2, 0}, 30, {0.7f, 0.7f, 0.8f, 1});
    floor.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    floor.tileSize = 2.5f;
    auto& ring = sprite(frame, {0, -1, 0}, 10, {1, 0.4f, 0.5f, 1});
    ring.drawMode = engine::SpriteRenderer::DrawMode::Ring;
    ring.ringWidth = 0.6f;
    ring.segmentLength = 1.0f;
    const Color tints[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 0.75f}, {0.3f, 0.5f, 1, 0.5f}, {1, 0.9f, 0.2f, 0.25f}};
    // The discs are 3 wide but only 2.2 apart in x, so neighbours overlap; all lie at height 0,
    // which leaves the sort order i to decide which is on top. Their alpha falls from 1 to 0.25,
    // so the blending shows in the overlaps.
    for (int i = 0; i < 4; ++i) sprite(disc, {-6.0f + 2.2f * i, 0, 2.0f - 0.8f * i}, 3.0f, tints[i], i);
    // Two rows of four arrows, each turned 45 degrees further about the vertical axis, from 0 to
    // 315, so a mirrored or reversed rotation changes the picture.
    for (int i = 0; i < 8; ++i) {
        auto& a = sprite(arrow, {2.5f + 1.3f * (i % 4), 0.5f, i < 4 ? 2.0f : -0.5f}, 1.1f, {1, 1, 1, 1});
        a.transform().setRotation(glm::angleAxis(glm::radians(45.0f * i), glm::vec3(0, 1, 0)));
    }
    auto& big = sprite(disc, {-2.0f, 1.0f, -3.0f}, 5.0f, {1, 1, 1, 0.6f});
    // An uneven scale turns the round picture into an ellipse, which tells the two axes apart.
    big.transform().setLocalScale({1.5f, 1, 0.6f});
    expectMatches("sprites");
}

TEST_F(ReferenceScene, EachWidgetState) {
    engine.screen() = {480, 270, 1.0f};
    camera(5.0f, {0.1f, 0.12f, 0.2f, 1});
    GameObject& canvas = Widgets::canvas(engine, "Canvas");
    Widgets::Look look{frame, nullptr, {0.3f, 0.8f, 0.45f, 1}, Color::white(), 40};
    // Set before the buttons are made from this look, so that a held button differs in shape from
    // a resting one.
    look.pressedSprite = square;
    // Places by the top-left corner with y counted downwards; the anchor {0, 1} is the top left
    // and layout y points up, hence the minus sign.
    auto put = [](GameObject& o, float x, float y, float w, float h) { Widgets::place(o, {0, 1}, {x, -y}, {w, h}); };
    auto& normal = Widgets::button(canvas, "normal", "", look);
    put(normal.gameObject(), 60, 60, 360, 140);
    auto& pressed = Widgets::button(canvas, "pressed", "", look);
    put(pressed.gameObject(), 480, 60, 360, 140);
    auto& locked = Widgets::button(canvas, "locked", "", look);
    put(locked.gameObject(), 900, 60, 360, 140);
    locked.setInteractable(false);
    Widgets::image(locked.gameObject(), "badge", disc, {1, 0.8f, 0.2f, 1});
    auto& focused = Widgets::button(canvas, "focused", "", look);
    put(focused.gameObject(), 1320, 60, 360, 140);

    Widgets::Look box{frame, nullptr, {0.9f, 0.9f, 1, 1}};
    auto& on = Widgets::toggle(canvas, "on", "", box, disc, {0.2f, 0.8f, 0.3f, 1}, true);
    put(on.gameObject(), 60, 260, 300, 100);
    auto& off = Widgets::toggle(canvas, "off", "", box, disc, {0.2f, 0.8f, 0.3f, 1}, false);
    put(off.gameObject(), 400, 260, 300, 100);
    auto& slider = Widgets::slider(canvas, "slider", {frame, nullptr, {0.25f, 0.3f, 0.5f, 1}}, {1, 0.75f, 0.2f, 1},
                                   disc, 0.3f);
    put(slider.gameObject(), 800, 280, 700, 60);

    auto& list = Widgets::scrollView(canvas, "list", {frame, nullptr, {0.05f, 0.05f, 0.1f, 1}}, 1000);
    put(list.gameObject(), 60, 420, 600, 560);
    // Ten rows of 90 at a step of 100, starting 10 down, end at 10 + 900 + 90 = 1000, the length
    // given to the scroll view. The view is 560 high, so the rows can't all show at once.
    for (int i = 0; i < 10; ++i) {
        auto& row = Widgets::image(list.content->gameObject(), "row", square,
                                   Color{0.4f + 0.06f * i, 0.3f, 0.9f - 0.06f * i, 1});
        Widgets::place(row.gameObject(), {0.5f, 1}, {0, -10.0f - 100.0f * i}, {560, 90});
    }
    list.setNormalizedPosition({0, 0.8f});  // scrolled a little: rows cut at both edges

    // Hold the pointer down on one button; give another the keyboard focus.
    engine.ui().layout();
    // The rectangle is only meaningful after a layout, and no frame has run yet, which is why
    // layout() is called by hand first.
    const glm::vec2 onPressed = pressed.gameObject().getComponent<engine::RectTransform>()->screenRect().center();
    // One frame with the pointer up over the button, then one with it down, so the press starts on
    // the button. The pointer is never released, so the button is still held in the frame that is
    // drawn.
    input.setPointer(false, onPressed);
    engine.step();
    input.setPointer(true, onPressed);
    engine.step();
    // Stops here if the press did not register, as the picture would then fail for a less obvious
    // reason.
    ASSERT_TRUE(pressed.pressed());
    engine.ui().setSelected(&focused.gameObject());
    engine.ui().setFocusVisible(true);
    expectMatches("widgets");
}

TEST_F(ReferenceScene, TextAlignmentOutlineShadowAndWrapping) {
    // The glyphs come from a font of the machine, so without one there is nothing to compare.
    if (!hasFont()) GTEST_SKIP() << "no system font";
    engine.screen() = {480, 270, 1.0f};
    GameObject& canvas = Widgets::canvas(engine, "Canvas");
    auto backdrop = [&](float x, float y, float w, float h) {
        auto& b = Widgets::image(canvas, "back", nullptr, {0.15f, 0.18f, 0.3f, 1});
        Widgets::place(b.gameObject(), {0, 1}, {x, -y}, {w, h});
    };
    // The backdrop has the same box as the text and is created before it, so it lies behind and
    // makes the alignment visible. The returned reference lets the caller change the style before
    // the picture is taken.
    auto text = [&](const std::string& s, float x, float y, float w, float h, float size) -> engine::Text& {
        backdrop(x, y, w, h);
        auto& t = Widgets::text(canvas, "t", s, size, Color::white());
        Widgets::place(t.gameObject(), {0, 1}, {x, -y}, {w, h});
        return t;
    };
    text("Left", 40, 40, 560, 100, 60).horizontalAlign = engine::Text::HorizontalAlign::Left;
    // Sets no alignment, so this one also pins down the default.
    text("Centre", 680, 40, 560, 100, 60);
    text("Right", 1320, 40, 560, 100, 60).horizontalAlign = engine::Text::HorizontalAlign::Right;
    auto& outlined = text("SCORE 12 480", 40, 200, 900, 160, 96);
    outlined.color = {1, 0.9f, 0.35f, 1};
    outlined.outlineWidth = 6;
    outlined.outlineColor = {0.4f, 0.1f, 0, 1};
    auto& shadowed = text("Shadowed, not bold", 980, 200, 900, 160, 64);
    shadowed.bold = false;
    shadowed.shadowColor = {0, 0, 0, 0.8f};
    shadowed.shadowOffset = {10, 10};
    // At size 64 the sentence is far longer than the 820 units of its box, so it has to break into
    // several lines; aligning to the top shows where the first one starts.
    auto& wrapped = text("A long line of text wraps at the width of its box, word by word.", 40, 420, 820, 560, 64);
    wrapped.verticalAlign = engine::Text::VerticalAlign::Top;
    auto& bottom = text("Bottom\nright", 980, 420, 900, 560, 72);
    bottom.verticalAlign = engine::Text::VerticalAlign::Bottom;
    bottom.horizontalAlign = engine::Text::HorizontalAlign::Right;
    bottom.color = {0.5f, 1, 0.7f, 1};
    expectMatches("text");
}

TEST_F(ReferenceScene, AToastOverTheScene) {
    if (!hasFont()) GTEST_SKIP() << "no system font";
    engine.screen() = {480, 270, 1.0f};
    camera(5.0f, {0.2f, 0.35f, 0.25f, 1});
    sprite(disc, {0, 0, 0}, 6, {1, 1, 1, 1});
    // Shown for 2 seconds, and only a single frame is run before the comparison, so the toast is
    // still up.
    engine.toasts().show("Not enough coins", 2.0, Color{1, 0.55f, 0.5f, 1});
    expectMatches("toast");
}

TEST_F(ReferenceScene, TheAdvertisementStandInOverEverything) {
    if (!hasFont()) GTEST_SKIP() << "no system font";
    engine.screen() = {480, 270, 1.0f};
    camera(5.0f, {0.2f, 0.35f, 0.25f, 1});
    sprite(disc, {0, 0, 0}, 6, {1, 1, 1, 1});
    engine::AdvertisementView::install(engine);
    // Opened before the advertisement and with time to spare, so the picture shows which of the
    // two covers the other.
    engine.toasts().show("Under the advertisement", 5.0);
    engine.adOverlay().open(engine::AdKind::Rewarded, 1, engine.time().realtimeSinceStartup(), 3.0, 6.0);
    // Gives the view a frame with the overlay open before the one that is drawn.
    engine.step();
    expectMatches("advertisement");
}

TEST_F(ReferenceScene, TheOnScreenJoystickAndSprintButtonInTouchMode) {
    sprite(disc, {0, 0, 0}, 2, {1, 1, 1, 1});
    camera(5.0f, {0.1f, 0.1f, 0.15f, 1});
    // The widgets are handed no sprite below; the pictures are only registered under these names.
    engine.sprites().add("joystickBase", testing_support::discPicture(64));
    engine.sprites().add("joystickKnob", testing_support::discPicture(32));
    engine.sprites().add("circle", testing_support::discPicture(32));
    engine.sprites().add("ring", testing_support::framePicture());
    auto& stick = engine.createObject("Joystick");
    stick.transform().setPosition({70, 120, 0});
    auto& joystick = stick.addComponent<engine::JoystickWidget>();
    joystick.radius = 30;
    auto& sprint = engine.createObject("Sprint");
    sprint.transform().setPosition({270, 130, 0});
    sprint.addComponent<engine::SprintButtonWidget>().radius = 25;
    // In the other modes they are not drawn at all.
    engine::DrawList list;
    engine.step();
    engine::UiPass::build(engine, resources.atlas, nullptr, list);
    EXPECT_TRUE(list.empty());
    engine::InputSettings touch;
    touch.mode = engine::InputSettings::Mode::TouchJoystick;
    engine.inputDevices().setSettings(touch);
    joystick.press(1, {70, 120});
    // The drag is 20 right and 10 up or down from the centre, about 22 long, so it stays within
    // the radius of 30 and the knob isn't held at the rim.
    joystick.drag(1, {90, 110});
    expectMatches("joystick");
}

}  // namespace
