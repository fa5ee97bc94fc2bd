// A small scene rendered headless with the software renderer has the expected colours at chosen pixels.
#include "RenderFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Pixmap;
using testing_support::RenderTest;

struct Rgb {
    int r, g, b;
};

::testing::AssertionResult near(const Pixmap& p, int x, int y, Rgb want, int tolerance = 3) {
    const std::uint32_t got = p.get(x, y);
    const Rgb g{Pixmap::red(got), Pixmap::green(got), Pixmap::blue(got)};
    if (std::abs(g.r - want.r) <= tolerance && std::abs(g.g - want.g) <= tolerance &&
        std::abs(g.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << g.r << "," << g.g << "," << g.b
                                         << ", expected " << want.r << "," << want.g << "," << want.b;
}

TEST_F(RenderTest, AScreenshotShowsBackgroundSpritesTintsOrderAndTheUiWhereExpected) {
    camera(9.0f, {0.0f, 0.0f, 1.0f, 1.0f});          // 180 pixels for 18 units: 10 pixels per unit
    sprite(square, {-10, 0, 0}, 4, {1, 0, 0, 1});    // opaque red at x 40..80
    sprite(square, {0, 0, 0}, 4, {0.5f, 1, 0, 1});   // tinted: half red, full green
    sprite(square, {10, 0, 0}, 4, {1, 1, 1, 0.5f});  // half see-through white over blue
    sprite(square, {0, 0, 5}, 4, {1, 0, 0, 1}, 0);   // two overlapping: the later sort order is on top
    sprite(square, {0, 0, 6}, 4, {0, 1, 1, 1}, 1);
    sprite(square, {0, 1, -6}, 4, {1, 1, 0, 1}, -50);  // higher: on top whatever its sort order
    sprite(square, {0, 0, -6.5f}, 4, {1, 0, 1, 1}, 50);
    // A UI rectangle in the top-left corner, half see-through black.
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    auto& box = engine.createObject("Box", &canvas.transform());
    box.addComponent<engine::RectTransform>().anchorAt({0, 1}, {200, 200});
    box.getComponent<engine::RectTransform>()->pivot = {0, 1};
    box.addComponent<engine::Image>(nullptr, Color{0, 0, 0, 0.5f});

    const Pixmap& p = shoot();
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 180);
    EXPECT_TRUE(near(p, 300, 170, {0, 0, 255}));     // background
    EXPECT_TRUE(near(p, 60, 90, {255, 0, 0}));       // red square, world x -10
    EXPECT_TRUE(near(p, 160, 90, {128, 255, 0}));    // tint multiplies
    EXPECT_TRUE(near(p, 260, 90, {128, 128, 255}));  // alpha blends over the background
    EXPECT_TRUE(near(p, 160, 36, {0, 255, 255}));    // world z 5..6 overlap: the later sort order
    EXPECT_TRUE(near(p, 160, 148, {255, 255, 0}));   // world z -6..-6.5 overlap: the higher one
    // The canvas is 180 pixels high for 1080 units: the 200-unit box covers 33 pixels of the corner.
    EXPECT_TRUE(near(p, 10, 10, {0, 0, 128}));
    EXPECT_TRUE(near(p, 40, 10, {0, 0, 255}));
}

TEST_F(RenderTest, WithoutACameraOnlyTheUiIsDrawnOverBlack) {
    const Pixmap& p = shoot();
    EXPECT_TRUE(near(p, 160, 90, {0, 0, 0}));
}

}  // namespace

namespace {

struct RadialCase {
    const char* name;
    float amount;
    bool topRight, bottomRight, bottomLeft, topLeft;  // which quarter's middle is drawn
};

class RadialFill : public RenderTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, DrawsClockwiseFromTheTopUpToTheAmount) {
    const RadialCase& c = GetParam();
    camera(9.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    // 1080 layout units over 180 pixels: a 600-unit square is 100 pixels, centred on (160, 90).
    auto& dial = engine.createObject("Dial", &canvas.transform());
    dial.addComponent<engine::RectTransform>().anchorAt({0.5f, 0.5f}, {600, 600});
    auto& image = dial.addComponent<engine::Image>(square, Color{1, 1, 1, 1});
    image.type = engine::Image::Type::Radial;
    image.fillAmount = c.amount;
    const Pixmap& p = shoot();
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    EXPECT_TRUE(near(p, 185, 65, c.topRight ? white : black, 8)) << "top right";
    EXPECT_TRUE(near(p, 185, 115, c.bottomRight ? white : black, 8)) << "bottom right";
    EXPECT_TRUE(near(p, 135, 115, c.bottomLeft ? white : black, 8)) << "bottom left";
    EXPECT_TRUE(near(p, 135, 65, c.topLeft ? white : black, 8)) << "top left";
    EXPECT_TRUE(near(p, 160 + 45, 90 + 45, black, 8)) << "the corner lies outside the inscribed circle";
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         ::testing::Values(RadialCase{"Empty", 0.0f, false, false, false, false},
                                           RadialCase{"Quarter", 0.25f, true, false, false, false},
                                           RadialCase{"Half", 0.5f, true, true, false, false},
                                           RadialCase{"ThreeQuarters", 0.75f, true, true, true, false},
                                           RadialCase{"Full", 1.0f, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
