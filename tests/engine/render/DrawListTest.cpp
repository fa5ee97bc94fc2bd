// The draw list keeps its storage from frame to frame: what a frame reads back must be exactly what it put in,
// whatever longer frames came before.
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawTexture;

constexpr DrawTexture kSprites{DrawTexture::Set::Sprites, 0};
constexpr DrawTexture kGlyphs{DrawTexture::Set::Glyphs, 1};

// A frame of `quads` quads: runs written in one go, single rectangles, two textures and a clip between them.
void fill(DrawList& list, int quads) {
    const int run = quads / 2;
    SDL_Vertex* v = list.appendQuads(kSprites, run);
    for (int i = 0; i < 4 * run; ++i) {
        v[i] = SDL_Vertex{{static_cast<float>(i), 1.0f}, {1, 2, 3, 255}, {0.25f, 0.5f}};
    }
    list.setClip(engine::ClipRect{0, 0, 64, 64});
    for (int i = run; i < quads; ++i) {
        const glm::vec2 at(static_cast<float>(i), 2.0f);
        list.addRect(i % 2 ? kGlyphs : kSprites, at, at + glm::vec2(3.0f), {0, 0}, {1, 1}, Color{0.5f, 0.5f, 0.5f, 1});
    }
    list.setClip(std::nullopt);
}

void expectSame(const DrawList& kept, const DrawList& fresh, int quads) {
    ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << quads << " quads";
    ASSERT_EQ(kept.indices().size(), fresh.indices().size()) << quads << " quads";
    for (std::size_t i = 0; i < fresh.vertices().size(); ++i) {
        const SDL_Vertex &a = kept.vertices()[i], &b = fresh.vertices()[i];
        EXPECT_TRUE(a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
                    a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.a == b.color.a)
            << quads << " quads, vertex " << i;
    }
    EXPECT_TRUE(std::equal(kept.indices().begin(), kept.indices().end(), fresh.indices().begin())) << quads << " quads";
    ASSERT_EQ(kept.commands().size(), fresh.commands().size()) << quads << " quads";
    for (std::size_t c = 0; c < fresh.commands().size(); ++c) {
        const auto &a = kept.commands()[c], &b = fresh.commands()[c];
        EXPECT_TRUE(a.texture == b.texture && a.clip == b.clip && a.firstIndex == b.firstIndex &&
                    a.indexCount == b.indexCount)
            << quads << " quads, command " << c;
    }
}

TEST(DrawList, AListFilledAgainAfterLongerAndShorterFramesHoldsWhatAFreshListWould) {
    DrawList kept;
    kept.reserve(16);
    for (int quads : {40, 7, 300, 1, 120, 121, 0, 9}) {
        kept.clear();
        fill(kept, quads);
        DrawList fresh;
        fill(fresh, quads);
        expectSame(kept, fresh, quads);
        // Every quad's six indices are two triangles over its own four vertices.
        const auto indices = kept.indices();
        for (std::size_t q = 0; q < indices.size() / 6; ++q) {
            const int base = static_cast<int>(4 * q);
            const int expected[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            EXPECT_TRUE(std::equal(expected, expected + 6, indices.begin() + static_cast<std::ptrdiff_t>(6 * q)))
                << quads << " quads, quad " << q;
        }
    }
}

TEST(DrawList, ColourBytesRoundHalfAwayFromZeroAsLroundDoesAndClampOutsideZeroToOne) {
    auto expected = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<float> values = {-1.0f, -0.0f, 0.0f, 1.0f, 1.5f, 1e9f, -1e9f};
    // The values whose bytes lie closest to a half: every k + 0.5 over 255, and its neighbours a float apart.
    for (int k = 0; k < 255; ++k) {
        const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
        values.insert(values.end(), {half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f)});
    }
    for (int i = 0; i <= 100000; ++i) values.push_back(static_cast<float>(i) / 100000.0f);
    for (const float v : values) {
        const SDL_Color c = DrawList::toSdl({v, v, v, v});
        ASSERT_EQ(c.r, expected(v)) << "value " << v;
        ASSERT_EQ(c.a, expected(v)) << "value " << v;
    }
}

}  // namespace
