/*
 * Covers the way from named pictures to atlas pages: packing rectangles, storing each sprite at
 * several sizes with padding, and replacing a sprite under its name. The packer is tested on bare
 * sizes; the atlas tests register sprites, call update and then read regions and page pixels back.
 */
#include "engine/render/AtlasPacker.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Pixmap;

TEST(AtlasPacker, PlacesEveryRectangleWithoutOverlapOnAsFewPagesAsNeeded) {
    std::vector<glm::ivec2> sizes;
    // Varied but repeatable sizes, 20 to 109 wide and 10 to 79 high; i = 1 gives 57x63.
    for (int i = 0; i < 60; ++i) sizes.emplace_back(20 + (i * 37) % 90, 10 + (i * 53) % 70);
    sizes.emplace_back(300, 20);  // wider than a page: refused
    int pages = 0;
    const auto placed = engine::AtlasPacker::pack(sizes, 256, pages);
    EXPECT_EQ(placed.back().page, -1);
    EXPECT_GE(pages, 2);
    // Stops one short of the end, because the last rectangle was refused and has no place.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        ASSERT_GE(placed[i].page, 0);
        EXPECT_LE(placed[i].x + sizes[i].x, 256);
        EXPECT_LE(placed[i].y + sizes[i].y, 256);
        for (std::size_t j = i + 1; j + 1 < sizes.size(); ++j) {
            if (placed[i].page != placed[j].page) continue;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis, so touching edges are fine.
            const bool apart = placed[i].x + sizes[i].x <= placed[j].x || placed[j].x + sizes[j].x <= placed[i].x ||
                               placed[i].y + sizes[i].y <= placed[j].y || placed[j].y + sizes[j].y <= placed[i].y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // The refused rectangle goes first, or its width of 300 would influence the chosen page size.
    sizes.pop_back();
    const int chosen = engine::AtlasPacker::choosePageSize(sizes, 128, 4096);
    int onChosen = 0, onHalf = 0;
    engine::AtlasPacker::pack(sizes, chosen, onChosen);
    engine::AtlasPacker::pack(sizes, chosen / 2, onHalf);
    EXPECT_EQ(onChosen, 1) << "the chosen page holds everything";
    EXPECT_GT(onHalf, 1) << "and is the smallest that does";
}

TEST(SpriteAtlas, KeepsEverySpriteAtHalvingSizesAndPicksTheOneThatSuits) {
    engine::Sprites sprites;
    const auto* big = sprites.add("big", Pixmap(128, 64, Pixmap::rgba(10, 20, 30, 255)));
    engine::SpriteAtlas atlas;
    ASSERT_TRUE(atlas.update(sprites));
    EXPECT_FALSE(atlas.update(sprites)) << "nothing changed: no rebuild";
    EXPECT_EQ(atlas.levelCount(*big), 5);  // 128, 64, 32, 16, 8 wide
    EXPECT_EQ(atlas.region(*big).width, 128);
    // A request above the full size gets the largest level, and one below the smallest gets the
    // 8-wide one. In between it is the smallest level that is wide enough: 40 skips 32 and takes
    // 64.
    EXPECT_EQ(atlas.region(*big, 200).width, 128);
    EXPECT_EQ(atlas.region(*big, 64).width, 64);
    EXPECT_EQ(atlas.region(*big, 40).width, 64) << "never smaller than drawn";
    EXPECT_EQ(atlas.region(*big, 2).width, 8);

    // The stored pixels are the picture's, and its padding repeats its edge.
    const auto& r = atlas.region(*big);
    const Pixmap& page = atlas.pages().at(static_cast<std::size_t>(r.page));
    // u0 and v0 are fractions of the page; adding 0.5 before the cast rounds to the nearest pixel,
    // so a tiny float error can't land one pixel short.
    const int x = static_cast<int>(r.u0 * page.width + 0.5f), y = static_cast<int>(r.v0 * page.height + 0.5f);
    EXPECT_EQ(page.get(x, y), Pixmap::rgba(10, 20, 30, 255));
    EXPECT_EQ(page.get(x - 1, y - 1), Pixmap::rgba(10, 20, 30, 255));

    // The old pointer is still used afterwards, which works because adding under a known name
    // keeps the handle.
    sprites.add("big", Pixmap(16, 16, Pixmap::rgba(1, 2, 3, 255)));
    EXPECT_TRUE(atlas.update(sprites)) << "replaced pixels rebuild the atlas";
    EXPECT_EQ(atlas.region(*big).width, 16);
}

TEST(SpriteAtlas, GivesTransparentEdgesTheColourOfTheirNeighbours) {
    engine::Sprites sprites;
    Pixmap dot(16, 16, 0);
    for (int y = 6; y < 10; ++y) {
        for (int x = 6; x < 10; ++x) dot.set(x, y, Pixmap::rgba(200, 100, 50, 255));
    }
    const auto* s = sprites.add("dot", dot);
    engine::SpriteAtlas atlas;
    atlas.update(sprites);
    const auto& r = atlas.region(*s);
    const Pixmap& page = atlas.pages().at(0);
    const int x0 = static_cast<int>(r.u0 * page.width + 0.5f), y0 = static_cast<int>(r.v0 * page.height + 0.5f);
    // Column 5 lies just left of the dot, which fills 6 to 9. It stays invisible but carries the
    // dot's colour; with black there, filtered sampling would darken the edge.
    const std::uint32_t beside = page.get(x0 + 5, y0 + 7);
    EXPECT_EQ(Pixmap::alpha(beside), 0);
    EXPECT_EQ(Pixmap::red(beside), 200);
    EXPECT_EQ(Pixmap::green(beside), 100);
}

TEST(Sprites, UnknownNamesLoadNothingAndReplacingKeepsTheHandle) {
    engine::Sprites sprites;
    EXPECT_EQ(sprites.load("head3"), nullptr);
    const auto* a = sprites.add("head3", 4, 4);
    // Taken after the first add, so the last check shows that replacing a picture raises the
    // version as well.
    const auto v = sprites.version();
    EXPECT_EQ(sprites.load("head3"), a);
    EXPECT_EQ(sprites.add("head3", Pixmap(8, 8), {1, 2, 3, 4}), a);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->border, (engine::SpriteBorder{1, 2, 3, 4}));
    EXPECT_GT(sprites.version(), v);
}

}  // namespace
