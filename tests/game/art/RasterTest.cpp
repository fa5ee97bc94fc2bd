/*
 * Shapes drawn on small canvases are read back as premultiplied floats, to check covered area,
 * blend arithmetic and transforms, and once as bytes, where colour is no longer multiplied by
 * alpha. The noise must wrap at its period, and the stroke font must have strokes for each listed
 * character. Each test builds its own canvas, so none depends on another.
 */
#include "game/art/Noise.h"
#include "game/art/Raster.h"
#include "game/art/StrokeFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Gives the drawn area in pixels, a partly covered pixel counting by its alpha, so an opaque disc
// of radius r sums to about pi times r squared.
float alphaSum(const Raster& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) sum += c.premultipliedAt(x, y).a;
    }
    return sum;
}

}  // namespace

TEST(Raster, DiscIsSolidInsideClearOutsideAndSoftOnItsEdge) {
    Raster c(64, 64);
    // The fractional radius puts the outline at x = 11.7 and 52.3, between pixel borders, so the
    // row through the centre must meet partly covered pixels.
    c.disc(32, 32, 20.3f, Paint::white());
    EXPECT_FLOAT_EQ(c.premultipliedAt(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(c.premultipliedAt(2, 2).a, 0.0f);
    EXPECT_NEAR(alphaSum(c), 3.14159f * 20.3f * 20.3f, 3.0f);
    // Some pixel on the outline is partly covered: the edge is anti-aliased.
    bool partial = false;
    for (int x = 0; x < 64; ++x) {
        const float a = c.premultipliedAt(x, 32).a;
        partial = partial || (a > 0.05f && a < 0.95f);
    }
    EXPECT_TRUE(partial);
}

TEST(Raster, BlendModesLayerAsDocumented) {
    struct Case {
        const char* what;
        Blend blend;
        Paint expected;  // premultiplied result of half-alpha red drawn on opaque blue
    };
    // The red is (0.5, 0, 0, 0.5) once premultiplied. Over keeps half of the blue under it, Add
    // keeps all of it and stops alpha at 1, and Erase only halves what was there, alpha included.
    // Over and Atop agree on an opaque ground; the empty canvas below tells them apart.
    const Case cases[] = {
        {"over", Blend::Over, {0.5f, 0.0f, 0.5f, 1.0f}},
        {"add", Blend::Add, {0.5f, 0.0f, 1.0f, 1.0f}},
        {"atop keeps alpha", Blend::Atop, {0.5f, 0.0f, 0.5f, 1.0f}},
        {"erase", Blend::Erase, {0.0f, 0.0f, 0.5f, 0.5f}},
        {"behind an opaque pixel shows nothing", Blend::Behind, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& k : cases) {
        Raster c(8, 8);
        c.roundRect(0, 0, 8, 8, 0, Paint::hex(0x0000ff));
        c.roundRect(0, 0, 8, 8, 0, Paint::hex(0xff0000, 0.5f), 1.0f, k.blend);
        const Paint got = c.premultipliedAt(4, 4);
        EXPECT_NEAR(got.r, k.expected.r, 0.01f) << k.what;
        EXPECT_NEAR(got.g, k.expected.g, 0.01f) << k.what;
        EXPECT_NEAR(got.b, k.expected.b, 0.01f) << k.what;
        EXPECT_NEAR(got.a, k.expected.a, 0.01f) << k.what;
    }
    // Atop draws nothing where nothing was; behind fills in under transparency.
    Raster empty(4, 4);
    // Atop has to be tried first, while the canvas is still empty. The same disc drawn Behind then
    // covers nearly all 16 pixels.
    empty.disc(2, 2, 3, Paint::white(), 1.0f, Blend::Atop);
    EXPECT_FLOAT_EQ(alphaSum(empty), 0.0f);
    empty.disc(2, 2, 3, Paint::white(), 1.0f, Blend::Behind);
    EXPECT_GT(alphaSum(empty), 10.0f);
}

TEST(Raster, TransformScalesMovesAndTurnsLocalShapes) {
    Raster c(100, 100);
    // Scale comes first, then the turn, then the move: (10, 0) becomes (20, 0), then (0, 20), then
    // (50, 70). Without the turn it would land at (70, 50), which must stay clear.
    c.setTransform({50, 50, 2.0f, 3.14159265f / 2});  // a quarter turn clockwise, twice the size
    c.disc(10, 0, 5, Paint::white());                 // local (10, 0) lands at (50, 70)
    EXPECT_NEAR(c.premultipliedAt(50, 70).a, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.premultipliedAt(70, 50).a, 0.0f);
    EXPECT_NEAR(alphaSum(c), 3.14159f * 10 * 10, 4.0f);
}

TEST(Raster, TransparentPixelsBorrowTheColourOfTheirNeighbours) {
    Raster c(16, 16);
    c.roundRect(0, 0, 8, 16, 0, Paint::hex(0xff0000));
    const engine::Pixmap p = c.toPixmap();
    // Column 8 is the first clear one beside the red and takes its colour; column 15 is too far
    // away and stays zero.
    const std::uint32_t next = p.get(8, 8), far = p.get(15, 8);
    EXPECT_EQ(engine::Pixmap::alpha(next), 0);
    EXPECT_EQ(engine::Pixmap::red(next), 255) << "a filtered edge would darken without this";
    EXPECT_EQ(far, 0u);
    EXPECT_EQ(p.get(2, 2), engine::Pixmap::rgba(255, 0, 0, 255));
}

TEST(Noise, RepeatsWithItsPeriodAndStaysInRange) {
    const Noise n(4, 3);
    for (float x = 0.1f; x < 4.0f; x += 0.37f) {
        for (float y = 0.2f; y < 4.0f; y += 0.53f) {
            EXPECT_NEAR(n.value(x, y), n.value(x + 4.0f, y), 1e-5f);
            EXPECT_NEAR(n.fbm(x, y, 3), n.fbm(x, y + 4.0f, 3), 1e-4f);
            const float v = n.fbm(x, y, 4);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

TEST(StrokeFont, HasEveryLetterAndDigitAndTreatsCaseAlike) {
    const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!-:.,";
    for (char ch : all) {
        const StrokeFont::Glyph& g = StrokeFont::glyph(ch);
        EXPECT_FALSE(g.strokes.empty()) << ch;
        for (const auto& s : g.strokes) {
            for (const Vec2& p : s) {
                EXPECT_GE(p.y, -0.01f) << ch;
                EXPECT_LE(p.y, 7.0f) << ch;
            }
        }
    }
    // The addresses are compared: both cases must share one glyph object, not equal copies.
    EXPECT_EQ(&StrokeFont::glyph('a'), &StrokeFont::glyph('A'));
    EXPECT_TRUE(StrokeFont::glyph('~').strokes.empty());
    // Spacing goes between letters only, so two letters have one gap and none after the last.
    EXPECT_NEAR(StrokeFont::width("LL"), 2 * StrokeFont::glyph('L').width + StrokeFont::spacing, 1e-5f);
    // The letter O's outline passes through its left edge.
    EXPECT_NEAR(StrokeFont::distance(StrokeFont::glyph('O'), 0.0f, 3.0f), 0.0f, 0.05f);
}
