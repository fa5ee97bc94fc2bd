/*
 * Drives a ScrollView through the wheel, drags and key focus, then a Slider through a drag and
 * through code. The scroll fixture builds a list taller than its viewport, and its tests feed
 * input frame by frame and read the result from the content's anchored position. That offset is 0
 * with the top of the list in view and grows as the list moves up, to 1000 - 400 = 600 at the end.
 * Clicks on the items are recorded by index, so a test can tell a drag from a click.
 */
#include "UiFixture.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::RectTransform;
using engine::ScrollView;
using engine::UiSystem;
using testing_support::UiTest;

// Turns an offset from the screen centre, y up, into a pixel with y down: px(0, -150) is (960,
// 690) on the 1920×1080 screen.
glm::vec2 px(float x, float y) { return {960.0f + x, 540.0f - y}; }

// A 400×400 viewport at the canvas centre with a column of ten 100-unit-high buttons (1000 units of content).
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        auto& root = canvas();
        auto& view = widget(root, "view", {0, 0}, {400, 400});
        view.addComponent<engine::Image>();
        scroll = &view.addComponent<ScrollView>();
        auto& c = engine.createObject("content", &view.transform());
        content = &c.addComponent<RectTransform>();
        // Anchored along the viewport's top edge with the pivot on its own top edge, the content
        // takes the viewport's width, and an anchored y of 0 lines up the two tops.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        scroll->content = Ref<RectTransform>::to(content);
        scroll->horizontal = false;
        for (int i = 0; i < 10; ++i) {
            auto& item = engine.createObject("item" + std::to_string(i), &c.transform());
            auto& r = item.addComponent<RectTransform>();
            // Item i is centred 50 + 100 * i below the content's top. With the viewport's top at
            // canvas y 200, that is y 150 - 100 * i before scrolling: item 0 at 150, item 3 at
            // -150.
            r.anchorAt({0.5f, 1}, {380, 96}, {0, -50.0f - 100.0f * i});
            item.addComponent<engine::Image>();
            auto& b = item.addComponent<Button>();
            b.onClick.addListener([this, i] { clicked.push_back(i); });
            items.push_back(&item);
        }
        engine.step();
    }
    template <class T>
    using Ref = engine::Ref<T>;
    float offset() const { return content->anchoredPosition.y; }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> items;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, TheWheelScrollsWithinTheContentsEnds) {
    frame(px(0, 0), false);
    engine.ui().addWheel({0, -2});  // toward the user: further down the list
    engine.step();
    EXPECT_FLOAT_EQ(offset(), 2 * scroll->scrollSensitivity);
    // Ten more turns push well past the end, so the offset must be held at 600.
    for (int i = 0; i < 10; ++i) {
        engine.ui().addWheel({0, -3});
        engine.step();
    }
    EXPECT_FLOAT_EQ(offset(), 600.0f) << "the bottom of the content stops at the bottom of the viewport";
    // The normalized position runs against the offset: 1 at the top of the list, 0 at the bottom.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-5f);
    engine.ui().addWheel({0, 50});
    engine.step();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-5f);
}

TEST_F(ScrollTest, TheWheelAwayFromTheViewDoesNothing) {
    // The viewport reaches 200 to each side of the centre, so 500 is outside it.
    frame(px(500, 0), false);
    engine.ui().addWheel({0, -2});
    engine.step();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ScrollTest, ADragScrollsAndDoesNotClickTheButtonItStartedOn) {
    // Without this the list would glide on after the release and the offset would not be exactly
    // the drag distance.
    scroll->inertia = false;
    frame(px(0, -150), false);
    // The press lands on the centre of item 3, so a drag mistaken for a click would show up in
    // clicked.
    frame(px(0, -150), true);
    for (int y = -150; y <= 50; y += 20) frame(px(0, static_cast<float>(y)), true);  // drag the list up by 200
    frame(px(0, 50), false);
    EXPECT_NEAR(offset(), 200.0f, 1e-3f);
    EXPECT_TRUE(clicked.empty());
    click(px(0, 150));  // a plain click still clicks: item 0 was at y 150, it is now item 2
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(ScrollTest, AfterADragTheContentGlidesAndSlowsDown) {
    frame(px(0, -150), false);
    frame(px(0, -150), true);
    for (int y = -150; y <= 50; y += 20) frame(px(0, static_cast<float>(y)), true);
    frame(px(0, 50), false);
    const float released = offset();
    engine.step();
    // v1 and v2 are the distances covered in two successive steps after the release, so a smaller
    // v2 means the glide is slowing.
    const float v1 = offset() - released;
    engine.step();
    const float v2 = offset() - released - v1;
    EXPECT_GT(v1, 0.0f);
    EXPECT_LT(v2, v1);
    for (int i = 0; i < 600; ++i) engine.step();
    EXPECT_LE(offset(), 600.0f + 1e-3f);
    // The velocity has to reach zero, not just become small, or the content would creep on.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollTest, ContentNoTallerThanTheViewportCannotScroll) {
    // 300 units in a 400-unit viewport leave nothing to scroll.
    content->sizeDelta = {0, 300};
    frame(px(0, 0), false);
    engine.ui().addWheel({0, -2});
    engine.step();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    scroll->vertical = false;
    // The content is tall again, so now only the switched-off axis can hold it still.
    content->sizeDelta = {0, 1000};
    engine.ui().addWheel({0, -2});
    engine.step();
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "nor can an axis that is switched off";
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedForThePointer) {
    // Item 5 sits below the viewport: its pixels are not clickable and the screen behind it is not covered.
    const glm::vec2 below = centerOf(*items[5]);
    // Item 5 is centred at y -350, under the viewport's lower edge at -200 but still on the
    // screen, so only the clip can keep it from being hit.
    EXPECT_EQ(engine.ui().objectAt(below), nullptr);
    engine.ui().layout();
    for (const auto& n : engine.ui().nodes()) {
        if (n.object == items[0]) {
            ASSERT_TRUE(n.clip.has_value());
            EXPECT_EQ(n.clip->h, 400);
        }
    }
}

TEST_F(ScrollTest, MovingTheFocusOntoAnItemOutOfViewScrollsItIn) {
    engine.ui().setSelected(items[3]);
    // Three steps down from item 3 end on item 6, which starts at y -450, well below the viewport.
    for (int i = 0; i < 3; ++i) tap(UiSystem::kDown);
    EXPECT_EQ(engine.ui().currentSelected(), items[6]);
    const auto item = items[6]->getComponent<RectTransform>()->canvasRect();
    const auto view = scroll->viewportRect()->canvasRect();
    // Both edges are compared, so the whole item has to be in view and not just its centre.
    EXPECT_GE(item.min.y, view.min.y - 1e-3f);
    EXPECT_LE(item.max.y, view.max.y + 1e-3f);
}

TEST_F(UiTest, ASliderFollowsADragAlongItsTrackAndAProgressBarDoesNot) {
    auto& root = canvas();
    auto& s = widget(root, "slider", {0, 0}, {400, 40});
    s.addComponent<engine::Image>();
    auto& slider = s.addComponent<engine::Slider>();
    auto& fill = engine.createObject("fill", &s.transform());
    auto& fillRect = fill.addComponent<RectTransform>();
    fillRect.stretch();
    fill.addComponent<engine::Image>();
    slider.fillRect = engine::Ref<RectTransform>::to(fillRect);
    std::vector<float> values;
    slider.onValueChanged.addListener([&](float v) { values.push_back(v); });

    frame(px(-100, 0), false);
    frame(px(-100, 0), true);
    // The track runs from -200 to 200, so -100 gives (-100 + 200) / 400 = 0.25, and 100 gives
    // 0.75.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    frame(px(100, 0), true);
    frame(px(100, 0), true);  // the same value again: no event
    // The release happens far beyond the track's end, yet the value stays at 0.75: only frames
    // with the pointer held move it.
    frame(px(900, 0), false);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_NEAR(fillRect.anchorMax.x, 0.75f, 1e-4f);

    slider.setInteractable(false);
    // Were the press taken, the value would drop to 0.025.
    click(px(-190, 0));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    slider.setValue(0.9f);  // the loader's progress bar is set from code
    EXPECT_NEAR(fillRect.anchorMax.x, 0.9f, 1e-4f);
    // Values from code are limited to the range, here to its upper end of 1.
    slider.setValue(2.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

}  // namespace
