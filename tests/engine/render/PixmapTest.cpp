/*
 * Checks the pixel store that rendering is built on: how a colour is packed, what happens outside
 * the bounds, and how blending and copying combine pixels. Each test builds tiny pixmaps and
 * compares whole pixels or single channels, without an engine or a renderer.
 */
#include "engine/render/Pixmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using engine::Pixmap;

TEST(Pixmap, StoresRedGreenBlueAlphaInMemoryOrder) {
    const std::uint32_t p = Pixmap::rgba(10, 20, 30, 40);
    std::array<unsigned char, 4> bytes{};
    // Copying the raw bytes checks the layout in memory; the channel accessors alone would also
    // agree with a reversed packing that they undo.
    std::memcpy(bytes.data(), &p, 4);
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{10, 20, 30, 40}));
    EXPECT_EQ(Pixmap::red(p), 10);
    EXPECT_EQ(Pixmap::green(p), 20);
    EXPECT_EQ(Pixmap::blue(p), 30);
    EXPECT_EQ(Pixmap::alpha(p), 40);
}

TEST(Pixmap, ReadsOutsideAreTransparentAndWritesOutsideAreIgnored) {
    Pixmap p(3, 2, Pixmap::rgba(1, 2, 3, 255));
    EXPECT_EQ(p.pixels.size(), 6u);
    EXPECT_EQ(p.get(-1, 0), 0u);
    // In a 3-wide picture, x = 3 would be the first pixel of the next row if only the total index
    // were checked, and that pixel is not 0.
    EXPECT_EQ(p.get(3, 0), 0u);
    EXPECT_EQ(p.get(0, 2), 0u);
    p.set(5, 5, Pixmap::rgba(9, 9, 9, 9));
    p.blend(-1, 0, Pixmap::rgba(9, 9, 9, 255));
    for (std::uint32_t px : p.pixels) EXPECT_EQ(px, Pixmap::rgba(1, 2, 3, 255));
}

TEST(Pixmap, BlendFollowsSourceOver) {
    struct Case {
        const char* what;
        std::uint32_t below, above, expected;
    };
    const Case cases[] = {
        {"opaque replaces", Pixmap::rgba(10, 20, 30, 255), Pixmap::rgba(200, 100, 50, 255),
         Pixmap::rgba(200, 100, 50, 255)},
        {"transparent changes nothing", Pixmap::rgba(10, 20, 30, 255), Pixmap::rgba(200, 100, 50, 0),
         Pixmap::rgba(10, 20, 30, 255)},
        {"half over opaque mixes", Pixmap::rgba(0, 0, 0, 255), Pixmap::rgba(255, 255, 255, 128),
         Pixmap::rgba(128, 128, 128, 255)},
        {"over nothing keeps colour", Pixmap::rgba(0, 0, 0, 0), Pixmap::rgba(200, 100, 50, 100),
         Pixmap::rgba(200, 100, 50, 100)},
        {"half over half", Pixmap::rgba(0, 0, 255, 128), Pixmap::rgba(255, 0, 0, 128), Pixmap::rgba(170, 0, 85, 192)},
    };
    // The last case by hand: alpha is 128 + 128 * 127/255 = 192, red 255 * 128/192 = 170 and blue
    // 255 * 64/192 = 85. A tolerance of 1 leaves room for rounding.
    for (const Case& c : cases) {
        Pixmap p(1, 1, c.below);
        p.blend(0, 0, c.above);
        const std::uint32_t got = p.get(0, 0);
        for (int ch = 0; ch < 4; ++ch) {
            EXPECT_NEAR(Pixmap::channel(got, ch), Pixmap::channel(c.expected, ch), 1) << c.what << " channel " << ch;
        }
    }
}

TEST(Pixmap, BlitClipsAtTheEdges) {
    Pixmap dst(4, 4);
    const Pixmap src(3, 3, Pixmap::rgba(255, 0, 0, 255));
    // The source would cover columns 2 to 4 and rows -1 to 1, so one column falls off the right
    // and one row off the top.
    dst.blit(src, 2, -1);
    int red = 0;
    for (std::uint32_t px : dst.pixels) red += px == Pixmap::rgba(255, 0, 0, 255);
    EXPECT_EQ(red, 4);  // columns 2..3, rows 0..1
    EXPECT_EQ(dst.get(2, 0), Pixmap::rgba(255, 0, 0, 255));
    EXPECT_EQ(dst.get(1, 0), 0u);
    EXPECT_EQ(dst.get(2, 2), 0u);
}
