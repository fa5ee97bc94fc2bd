/*
 * Checks the generated sprites by measuring their pixels, and the skin table they go with. The
 * full set is made once and shared read-only by the tests, which look pictures up by name; one
 * test makes a second set to compare with the first. The measurements stand for what drawing
 * needs: clear corners, seamless wraps, neutral grey for tinting and even middles for stretching.
 * Names and sizes are written out by hand here, so a new or resized picture needs its entry
 * changed too.
 */
#include "game/art/SkinPalette.h"
#include "game/art/SpriteArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Pictures = std::map<std::string, engine::Pixmap>;

// Made on the first call and kept until the program ends, so references into the map stay valid
// across tests.
const Pictures& pictures() {
    static const Pictures made = SpriteArt::makeAll();
    return made;
}

// An unknown name is recorded as a failure but does not stop the test: the caller gets an empty
// picture of static lifetime, so the returned reference stays valid.
const engine::Pixmap& picture(const std::string& name) {
    const auto it = pictures().find(name);
    EXPECT_NE(it, pictures().end()) << name;
    static const engine::Pixmap none;
    return it == pictures().end() ? none : it->second;
}

// Numbers start at 0: ("food", 3) gives food0, food1 and food2.
std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// Mean absolute difference of all channels, 0..255.
double difference(const engine::Pixmap& a, const engine::Pixmap& b) {
    // Both pictures need the same number of pixels, because the length of the first drives the
    // loop that also indexes the second.
    double sum = 0.0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            sum += std::abs(int(engine::Pixmap::channel(a.pixels[i], c)) -
                            int(engine::Pixmap::channel(b.pixels[i], c)));
    }
    return sum / double(a.pixels.size() * 4);
}

// The mean over four channels, alpha included, from 0 to 255. Opaque black against opaque white
// gives 765 / 4 = 191.25, as their alphas agree.
double pixelDistance(std::uint32_t p, std::uint32_t q) {
    double d = 0.0;
    for (int c = 0; c < 4; ++c) d += std::abs(int(engine::Pixmap::channel(p, c)) - int(engine::Pixmap::channel(q, c)));
    return d / 4.0;
}

}  // namespace

TEST(SpriteArt, MakesEveryListedPictureAtItsSize) {
    struct Group {
        std::vector<std::string> names;
        int width, height;
    };
    // This table has to be complete: its 75 names are counted and compared with the number of
    // pictures made, so a picture without an entry here fails the test.
    const Group groups[] = {
        {numbered("head", 15), 128, 128},
        {numbered("body", 15), 128, 128},
        {numbered("food", 7), 64, 64},
        {numbered("pellet", 3), 64, 64},
        {{"boosterSpeed", "boosterSlow", "boosterZoomOut", "boosterShield", "boosterMagnet", "boosterCoin"}, 128, 128},
        {numbered("ground", 4), 256, 256},
        {{"iconLock", "iconCoin", "iconShield", "iconMagnet", "iconClock", "iconTrophy", "iconGift", "iconSettings",
          "iconPlay", "iconProfile", "iconMedal", "iconHourglass"},
         128,
         128},
        {{"glow", "vignette", "panel", "button", "buttonPressed", "circle", "ring", "joystickKnob"}, 128, 128},
        {{"flame"}, 64, 128},
        {{"arenaEdge"}, 256, 64},
        {{"joystickBase"}, 256, 256},
        {{"white"}, 4, 4},
        {{"logo"}, 640, 320},
    };
    std::size_t listed = 0;
    for (const Group& g : groups) {
        for (const std::string& name : g.names) {
            const engine::Pixmap& p = picture(name);
            EXPECT_EQ(p.width, g.width) << name;
            EXPECT_EQ(p.height, g.height) << name;
            EXPECT_EQ(p.pixels.size(), std::size_t(p.width) * std::size_t(p.height)) << name;
            ++listed;
        }
    }
    EXPECT_EQ(pictures().size(), listed) << "a picture is made that this test does not know";
    // Equal counts and a successful lookup of each listed name tie the list to the pictures,
    // provided that the list repeats no name.
    const std::vector<std::string> names = SpriteArt::names();
    EXPECT_EQ(names.size(), pictures().size());
    for (const std::string& n : names) EXPECT_TRUE(pictures().count(n)) << n;
}

TEST(SpriteArt, EverySkinHasItsOwnHeadAndBody) {
    for (const char* stem : {"head", "body"}) {
        for (int i = 0; i < SkinPalette::count; ++i) {
            // Starting at i + 1 compares each pair once and never a skin with itself; 15 skins
            // make 105 pairs for each stem.
            for (int j = i + 1; j < SkinPalette::count; ++j) {
                const std::string a = stem + std::to_string(i), b = stem + std::to_string(j);
                // The mean runs over the whole picture, clear pixels included, so small details
                // are diluted: a difference of 40 on a tenth of the pixels only just reaches 4.
                EXPECT_GT(difference(picture(a), picture(b)), 4.0) << a << " looks like " << b;
            }
        }
    }
}

TEST(SpriteArt, GroundsAreOpaqueAndTileWithoutASeam) {
    for (const std::string& name : numbered("ground", 4)) {
        const engine::Pixmap& g = picture(name);
        const int w = g.width, h = g.height;
        // Across the wrap (last column to first, last row to first) the picture may change no more than it does
        // between ordinary neighbours inside it.
        double seam = 0.0, inside = 0.0;
        // Both sums take one pair per row here and one per column below, so they hold equally many
        // pairs and can be compared directly.
        for (int y = 0; y < h; ++y) {
            seam += pixelDistance(g.get(w - 1, y), g.get(0, y));
            inside += pixelDistance(g.get(w / 2 - 1, y), g.get(w / 2, y));
        }
        for (int x = 0; x < w; ++x) {
            seam += pixelDistance(g.get(x, h - 1), g.get(x, 0));
            inside += pixelDistance(g.get(x, h / 2 - 1), g.get(x, h / 2));
        }
        // The added w + h allows one level per pair, 512 for a 256 by 256 ground. Without it an
        // almost flat ground, whose inside sum is near zero, could fail over rounding.
        EXPECT_LT(seam, inside * 1.5 + double(w + h)) << name;
        // ASSERT leaves the test at the first bad pixel, where EXPECT could report 65536 of them.
        for (std::uint32_t p : g.pixels) ASSERT_EQ(engine::Pixmap::alpha(p), 255) << name;
    }
}

TEST(SpriteArt, ArenaEdgeRepeatsAlongTheRing) {
    const engine::Pixmap& e = picture("arenaEdge");
    // Only the left and right ends have to meet, as the strip repeats along its width; its top and
    // bottom rows are not compared.
    for (int y = 0; y < e.height; ++y)
        EXPECT_LE(pixelDistance(e.get(0, y), e.get(e.width - 1, y)), 24.0) << "row " << y;
}

TEST(SpriteArt, FreeStandingPicturesHaveTransparentCorners) {
    std::vector<std::string> names;
    for (const char* stem : {"head", "body"}) {
        for (const std::string& n : numbered(stem, 15)) names.push_back(n);
    }
    for (const std::string& n : numbered("food", 7)) names.push_back(n);
    for (const std::string& n : numbered("pellet", 3)) names.push_back(n);
    // These names are not taken from SpriteArt::names(), so a new free-standing picture is checked
    // only once it is added here.
    for (const char* n : {"boosterSpeed", "boosterSlow", "boosterZoomOut", "boosterShield", "boosterMagnet",
                          "boosterCoin",  "iconLock",    "iconCoin",       "iconShield",    "iconMagnet",
                          "iconClock",    "iconTrophy",  "iconGift",       "iconSettings",  "iconPlay",
                          "glow",         "flame",       "panel",          "button",        "buttonPressed",
                          "circle",       "ring",        "joystickBase",   "joystickKnob",  "logo"}) {
        names.emplace_back(n);
    }
    for (const std::string& name : names) {
        const engine::Pixmap& p = picture(name);
        for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
            EXPECT_EQ(engine::Pixmap::alpha(p.get(x, y)), 0) << name << " corner " << x << "," << y;
        }
        // And something is drawn.
        double cover = 0.0;
        // Adds up alpha as whole pixels, so soft pictures count by their strength. A 128 by 128
        // picture needs more than 819 pixels' worth to pass the five percent.
        for (std::uint32_t px : p.pixels) cover += engine::Pixmap::alpha(px) / 255.0;
        EXPECT_GT(cover, 0.05 * double(p.pixels.size())) << name;
    }
}

TEST(SpriteArt, PicturesMeantForTintingAreGrey) {
    // A tint multiplies the picture's colour, so any colour of their own would shift the tint.
    for (const char* name :
         {"food0", "food1", "food2", "food3", "pellet0", "pellet1", "pellet2", "glow", "panel", "button",
          "buttonPressed", "circle", "ring", "joystickBase", "joystickKnob", "white", "iconSettings", "iconPlay"}) {
        const engine::Pixmap& p = picture(name);
        int worst = 0;
        for (std::uint32_t px : p.pixels) {
            // The colour of an almost clear pixel hardly shows, so it is not judged.
            if (engine::Pixmap::alpha(px) < 8) continue;
            const int r = engine::Pixmap::red(px), g = engine::Pixmap::green(px), b = engine::Pixmap::blue(px);
            // The gap between the strongest and weakest channel is 0 for pure grey. A pixel of
            // (200, 190, 184) has a gap of 16 and just passes.
            worst = std::max(worst, std::max({r, g, b}) - std::min({r, g, b}));
        }
        EXPECT_LE(worst, 16) << name;
    }
}

TEST(SpriteArt, NineSlicedShapesHaveStraightMiddles) {
    struct Case {
        const char* name;
        int border;
        int bottomBorder;
        bool gradientDown;  // a face gradient may stretch vertically; the middle columns must still be equal
    };
    // Nine-slicing keeps the corners and stretches what lies between the borders, so any change
    // along a stretched direction would smear. For the panel, columns 32 to 95 must match; for the
    // buttons, columns 40 to 87.
    const Case cases[] = {{"panel", 32, 32, false}, {"button", 40, 52, true}, {"buttonPressed", 40, 52, true}};
    for (const Case& c : cases) {
        const engine::Pixmap& p = picture(c.name);
        for (int y = 0; y < p.height; ++y) {
            // Each column is held against the first middle one, not its neighbour, because a slow
            // drift would pass a neighbour check.
            for (int x = c.border; x < p.width - c.border; ++x) {
                ASSERT_LE(pixelDistance(p.get(x, y), p.get(c.border, y)), 1.0)
                    << c.name << " row " << y << " column " << x;
            }
        }
        // Rows of a face with a vertical gradient differ on purpose, so only the panel goes on to
        // the check down its columns.
        if (c.gradientDown) continue;
        for (int x = 0; x < p.width; ++x) {
            for (int y = c.border; y < p.height - c.bottomBorder; ++y) {
                ASSERT_LE(pixelDistance(p.get(x, y), p.get(x, c.border)), 1.0)
                    << c.name << " column " << x << " row " << y;
            }
        }
    }
}

TEST(SpriteArt, HeadsFaceUp) {
    // The eyes and the tongue, horns or feelers are at the front: more of the drawing's dark detail sits above the
    // centre than below it.
    for (const std::string& name : numbered("head", 15)) {
        const engine::Pixmap& p = picture(name);
        int above = 0, below = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const std::uint32_t px = p.get(x, y);
                const int lum = engine::Pixmap::red(px) + engine::Pixmap::green(px) + engine::Pixmap::blue(px);
                // Counts nearly white, mostly opaque pixels: the channels must sum to more than
                // 700 of 765. (240, 235, 230) counts with 705, while a light yellow of (255, 255,
                // 180) does not with 690.
                const bool white = engine::Pixmap::alpha(px) > 200 && lum > 700;
                (y < p.height / 2 ? above : below) += white;
            }
        }
        // The comparison is strict, so a head without any such pixel fails as well, with 0 against
        // 0.
        EXPECT_GT(above, below) << name;
    }
}

TEST(SpriteArt, MakesTheSameBytesEveryTime) {
    // This is a separate run within the same process, so random numbers or state carried over from
    // one call to the next would show up as differing pixels.
    const Pictures again = SpriteArt::makeAll();
    ASSERT_EQ(again.size(), pictures().size());
    for (const auto& [name, p] : pictures()) {
        // Comparing inside EXPECT_TRUE makes a failure print the picture's name instead of its
        // pixel values.
        EXPECT_TRUE(again.at(name).pixels == p.pixels) << name;
    }
}

TEST(SkinPalette, HasFifteenDistinctSkinsAndFallsBackToTheFirst) {
    const auto& all = SkinPalette::all();
    // The count has to hold before going on, because fixed entries such as all[7] are read below.
    ASSERT_EQ(all.size(), 15u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Paint a = all[i].primary, b = all[j].primary;
            // Channels run from 0 to 1, so 0.05 summed over three of them is about 13 steps of
            // 255.
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.05f)
                << all[i].name << " / " << all[j].name;
        }
    }
    // -1 and 15 lie just outside the valid 0 to 14 on either side; 7 shows that a valid index does
    // not fall back.
    EXPECT_EQ(SkinPalette::skin(-1).name, all[0].name);
    EXPECT_EQ(SkinPalette::skin(15).name, all[0].name);
    EXPECT_EQ(SkinPalette::skin(7).name, all[7].name);
}
