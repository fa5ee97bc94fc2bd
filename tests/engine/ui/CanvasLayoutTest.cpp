/*
 * Checks how widgets are placed, from the canvas scale through a single rectangle's arithmetic to
 * whole layouts at several screen sizes. Canvas::scaleFor turns the screen size into pixels per
 * layout unit, rectIn places a rectangle inside a given parent, and canvasRect and screenRect give
 * the result in layout units and in pixels. Layout coordinates grow upward while screen
 * coordinates grow downward, so the top of the canvas is y = 0 on the screen.
 */
#include "UiFixture.h"

namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::UiRect;
using testing_support::UiTest;

// The match blends the width and height ratios as powers: 1920x540 has ratios 1 and 0.5, and at
// match 0.5 the scale is the square root of 1 * 0.5, about 0.7071, not the plain average 0.75.
TEST(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},       {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{3840, 2160}, 0.0f, 2.0f},       {{1920, 540}, 0.0f, 1.0f},  // width decides
        {{1920, 540}, 1.0f, 0.5f},                                    // height decides
        {{1920, 540}, 0.5f, 0.70710678f},                             // halfway on a log scale
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::scaleFor(c.screen, {1920, 1080}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(RectTransformMath, PlacesTheRectangleFromAnchorsPivotPositionAndSize) {
    const UiRect parent{{0, 0}, {1000, 500}};
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;
    };
    // The size is the parent's size times the anchor span, plus sizeDelta; the pivot point then
    // lies at the anchor plus the position. Stretched with insets: 1000 - 40 = 960 wide, centred,
    // so 20 to 980. Top right corner: the pivot lands at (1000 - 10, 500 - 20), which is the
    // rectangle's own maximum. Row 2: its top is 500 - 60 = 440 and its bottom 410.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
        {"top right corner, pivot at its own top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {{890, 430}, {990, 480}}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{20, 10}, {980, 490}}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {{0, 30}, {1000, 90}}},
        {"row k = 2 of a table, 30 units apart downward",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -60},
         {200, 30},
         {{400, 410}, {600, 440}}},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        auto& o = e.createObject("w");
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.sizeDelta;
        const UiRect got = r.rectIn(parent);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The same layout at two window sizes: corners stay at the corners, sizes follow the canvas scale.
class AnchoringAtTwoSizes : public UiTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(AnchoringAtTwoSizes, KeepsCornersAndProportions) {
    const glm::ivec2 size = GetParam();
    engine.screen() = {size.x, size.y, 1.0f};
    // At 1280x1024 this is the square root of 0.6667 * 0.9481, about 0.795, so the badge is about
    // 159 pixels wide and 15.9 from the edges.
    const float s = Canvas::scaleFor(glm::vec2(size), {1920, 1080}, 0.5f);
    auto& root = canvas();
    // A badge 200×100 whose top-right corner is 20 units in from the canvas's top-right corner.
    auto& badge = engine.createObject("badge", &root.transform());
    auto& r = badge.addComponent<RectTransform>();
    r.anchorAt({1, 1}, {200, 100}, {-20, -20});
    // With the pivot in its corner, the offset of -20 applies to the badge's own corner. With a
    // centred pivot its right edge would lie at -20 + 100, 80 units outside the canvas.
    r.pivot = {1, 1};
    // A bar filling the bottom 10 % of the screen.
    auto& bar = engine.createObject("bar", &root.transform());
    auto& b = bar.addComponent<RectTransform>();
    b.anchorMin = {0, 0};
    b.anchorMax = {1, 0.1f};
    // With no size of its own the bar depends on its anchors alone: a tenth of the height, 102.4
    // pixels at 1024, whatever the scale.
    b.sizeDelta = {0, 0};

    const UiRect badgeRect = r.screenRect();
    EXPECT_NEAR(badgeRect.max.x, size.x - 20 * s, 1e-3f);
    EXPECT_NEAR(badgeRect.min.y, 20 * s, 1e-3f);
    EXPECT_NEAR(badgeRect.width(), 200 * s, 1e-3f);
    EXPECT_NEAR(badgeRect.height(), 100 * s, 1e-3f);

    const UiRect barRect = b.screenRect();
    EXPECT_NEAR(barRect.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(barRect.max.x, static_cast<float>(size.x), 1e-3f);
    EXPECT_NEAR(barRect.max.y, static_cast<float>(size.y), 1e-3f);
    EXPECT_NEAR(barRect.height(), size.y * 0.1f, 1e-3f);

    // The frame's layout agrees with the on-demand one.
    engine.ui().layout();
    bool found = false;
    for (const auto& n : engine.ui().nodes()) {
        if (n.object == &badge) {
            found = true;
            EXPECT_NEAR(n.screen.min.x, badgeRect.min.x, 1e-3f);
            EXPECT_NEAR(n.screen.max.y, badgeRect.max.y, 1e-3f);
        }
    }
    // Without this the loop would pass when the badge is missing from the layout.
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnchoringAtTwoSizes, ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(1280, 1024)),
                         [](const auto& info) {
                             // Names each run by its size, such as 1280x1024; test names may hold
                             // only letters, digits and underscores.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// A phone held upright: a dialog centred on the landscape layout keeps both its sides on the screen.
TEST_F(UiTest, APortraitScreenShowsTheWholeLayoutAcrossItsWidth) {
    engine.screen() = {780, 1688, 2.0f};
    auto& root = canvas();
    auto& dialog = widget(root, "dialog", {0, 0}, {1800, 600});
    const UiRect d = dialog.getComponent<RectTransform>()->screenRect();
    EXPECT_GE(d.min.x, 0.0f);
    EXPECT_LE(d.max.x, 780.0f);
    // The scale here is the width ratio alone, 780 / 1920 = 0.40625, so the dialog is 731.25
    // pixels wide. An even blend with the height would give about 0.797 and a dialog of some 1434
    // pixels, wider than the screen.
    EXPECT_NEAR(d.width(), 1800.0f * 780.0f / 1920.0f, 1e-2f);
}

TEST_F(UiTest, ALocalScaleScalesTheWidgetAndItsChildrenAboutItsPivot) {
    auto& root = canvas();
    auto& panel = widget(root, "panel", {0, 0}, {400, 200});
    // Half scale about the centred pivot leaves the panel's centre at 960 and halves its width to
    // 200. The child's offset of 100 and its width of 100 are halved with it.
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& child = widget(panel, "child", {100, 0}, {100, 100});
    const UiRect p = panel.getComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(p.width(), 200.0f, 1e-3f);
    EXPECT_NEAR(p.center().x, 960.0f, 1e-3f);
    const UiRect c = child.getComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(c.width(), 50.0f, 1e-3f);
    EXPECT_NEAR(c.center().x, 960.0f + 50.0f, 1e-3f);
}

}  // namespace
