#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::SpriteRenderer;

class WorldPassTest : public ::testing::Test {
protected:
    WorldPassTest() {
        red = engine.sprites().add("red", engine::Pixmap(16, 16, engine::Pixmap::rgba(255, 0, 0, 255)));
        tall = engine.sprites().add("tall", engine::Pixmap(8, 16, engine::Pixmap::rgba(0, 255, 0, 255)));
    }
    SpriteRenderer& sprite(const std::string& name, glm::vec3 at, const engine::Sprite* s, int sortOrder = 0) {
        auto& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>(s);
        r.sortOrder = sortOrder;
        return r;
    }
    engine::WorldPass::Stats build(const engine::CameraView& view) {
        atlas.update(engine.sprites());
        list.clear();
        return engine::WorldPass::build(engine.spriteRenderers(), view, atlas, list);
    }
    // The tint of each drawn quad, in drawing order (the quads' first vertices).
    std::vector<SDL_Color> quadColors() const {
        std::vector<SDL_Color> out;
        for (std::size_t i = 0; i < list.vertices().size(); i += 4) out.push_back(list.vertices()[i].color);
        return out;
    }

    engine::Engine engine;
    engine::SpriteAtlas atlas;
    engine::DrawList list;
    const engine::Sprite* red = nullptr;
    const engine::Sprite* tall = nullptr;
    const engine::CameraView view{{0, 0}, 10, {1920, 1080}};
};

TEST_F(WorldPassTest, DrawsBackToFrontByHeightThenSortOrderThenCreation) {
    // Told apart by their tint's red channel.
    sprite("high", {0, 2, 0}, red).color = {10 / 255.0f, 1, 1, 1};
    sprite("low, late order", {0, 0, 0}, red, 5).color = {20 / 255.0f, 1, 1, 1};
    sprite("low, early order", {0, 0, 0}, red, -1).color = {30 / 255.0f, 1, 1, 1};
    sprite("low, early order, made later", {0, 0, 0}, red, -1).color = {40 / 255.0f, 1, 1, 1};
    sprite("lowest", {0, -1, 0}, red, 100).color = {50 / 255.0f, 1, 1, 1};
    build(view);
    std::vector<int> order;
    for (const SDL_Color& c : quadColors()) order.push_back(c.r);
    EXPECT_EQ(order, (std::vector<int>{50, 30, 40, 20, 10}));
}

// Ties are drawn in creation order also after renderers were removed and new ones made in their place, after
// the list closed its holes, with layers and sort orders beyond what packs into a short key, and for -0 and +0.
TEST_F(WorldPassTest, TiesKeepCreationOrderThroughRemovalsAndWideKeys) {
    struct Case {
        const char* what;
        int sortOrder;
        int layer;
        int removedEvery;  // of the first 300 made, every n-th is removed before 100 more are made
    };
    const Case cases[] = {{"a few removed", 3, 0, 50},
                          {"most removed, the list compacts", 3, 0, 1},
                          {"sort order beyond 16 bits", 1 << 20, 0, 7},
                          {"layer below -32768", 0, -40000, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine fresh;
        const engine::Sprite* s = fresh.sprites().add("red",
                                                      engine::Pixmap(4, 4, engine::Pixmap::rgba(255, 0, 0, 255)));
        std::vector<engine::GameObject*> made;
        int next = 0;
        auto make = [&](float height) {
            auto& o = fresh.createObject("s");
            o.transform().setPosition({0, height, 0});
            auto& r = o.addComponent<SpriteRenderer>(s);
            r.sortOrder = c.sortOrder;
            r.sortingLayer = c.layer;
            // The tint numbers the sprites in creation order (green and blue carry the high bits).
            r.color = {(next % 256) / 255.0f, (next / 256) / 255.0f, 1, 1};
            ++next;
            made.push_back(&o);
        };
        for (int i = 0; i < 300; ++i) make(i % 2 ? 0.0f : -0.0f);
        std::vector<int> expected;
        for (int i = 0; i < 300; ++i) {
            if (i % c.removedEvery == 0) fresh.destroy(*made[static_cast<std::size_t>(i)]);
            else expected.push_back(i);
        }
        fresh.step();
        for (int i = 0; i < 100; ++i) {
            make(0.0f);
            expected.push_back(300 + i);
        }
        engine::SpriteAtlas fieldAtlas;
        fieldAtlas.update(fresh.sprites());
        engine::DrawList drawn;
        engine::WorldPass::build(fresh.spriteRenderers(), view, fieldAtlas, drawn);
        std::vector<int> order;
        for (std::size_t i = 0; i < drawn.vertices().size(); i += 4) {
            order.push_back(drawn.vertices()[i].color.r + 256 * drawn.vertices()[i].color.g);
        }
        EXPECT_EQ(order, expected);
    }
}

// Layers come first, then heights (negative ones too), then sort orders, whatever the creation order.
TEST_F(WorldPassTest, LayersThenHeightsThenSortOrdersDecide) {
    sprite("upper layer, lowest", {0, -3, 0}, red, -9).sortingLayer = 2;
    sprite("lower layer, highest", {0, 5, 0}, red, 9).sortingLayer = 1;
    sprite("below zero", {0, -0.5f, 0}, red, 9).sortingLayer = 1;
    sprite("below zero, lower order", {0, -0.5f, 0}, red, -2).sortingLayer = 1;
    sprite("further below", {0, -2.5f, 0}, red, 50).sortingLayer = 1;
    int tint = 10;
    for (SpriteRenderer* r : engine.spriteRenderers().all()) r->color = {tint++ / 255.0f, 1, 1, 1};
    build(view);
    std::vector<int> order;
    for (const SDL_Color& c : quadColors()) order.push_back(c.r);
    EXPECT_EQ(order, (std::vector<int>{14, 13, 12, 11, 10}));
}

// A breathing sprite is culled by its size at this moment, not by a bound of it.
TEST_F(WorldPassTest, PulsingSpritesAreCulledAtTheirSizeNow) {
    auto& r = sprite("breathing", {19.2f, 0, 0}, red);  // the view ends at x = 17.78
    r.size = 2.0f;
    r.pulse = 0.5f;
    r.pulsePeriod = 1.0f;
    int seen = 0, hidden = 0;
    for (int k = 0; k < 40; ++k) {
        atlas.update(engine.sprites());
        list.clear();
        const auto stats = engine::WorldPass::build(engine.spriteRenderers(), view, atlas, list, k * 0.025);
        // Seen while its bounding radius (1.41 units times the pulse, 0.5 to 1.5) reaches over the edge.
        (stats.drawn ? seen : hidden)++;
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(WorldPassTest, SkipsWhatCannotBeSeenOrIsSwitchedOff) {
    sprite("visible", {0, 0, 0}, red);
    sprite("far away", {100, 0, 0}, red);
    sprite("just over the edge", {17.9f, 0, 0}, red).size = 2.0f;  // the view ends at x = 17.78
    sprite("disabled", {0, 0, 0}, red).setEnabled(false);
    sprite("no picture", {0, 0, 0}, nullptr);
    sprite("invisible tint", {0, 0, 0}, red).color = Color::clear();
    sprite("inactive", {0, 0, 0}, red).gameObject().setActive(false);
    const auto stats = build(view);
    EXPECT_EQ(stats.drawn, 2u);
    EXPECT_EQ(list.vertices().size(), 8u);
}

TEST_F(WorldPassTest, ThousandsOfSpritesOfOneAtlasAreOneDrawCall) {
    for (int i = 0; i < 3000; ++i) {
        auto& r = sprite("s" + std::to_string(i),
                         {std::fmod(i * 0.37f, 30.0f) - 15.0f, 0.0f, std::fmod(i * 0.11f, 18.0f) - 9.0f},
                         i % 2 ? red : tall, i % 7);
        r.color = {1, 1, 1, 0.5f};
    }
    const auto stats = build(view);
    EXPECT_EQ(stats.drawn, 3000u);
    ASSERT_EQ(atlas.pages().size(), 1u);
    EXPECT_EQ(list.commands().size(), 1u);
}

TEST_F(WorldPassTest, TurnsTheTopOfThePictureToTheObjectsForwardAndKeepsItsProportions) {
    auto& r = sprite("tall one", {0, 0, 0}, tall);
    r.size = 2.0f;  // 1 × 2 world units = 54 × 108 pixels
    build(view);
    ASSERT_EQ(list.vertices().size(), 4u);
    const auto& v = list.vertices();
    // Facing +z: the top edge (corners 0 and 1) is up the screen.
    EXPECT_NEAR(v[0].position.x, 960 - 27, 1e-2f);
    EXPECT_NEAR(v[0].position.y, 540 - 54, 1e-2f);
    EXPECT_NEAR(v[2].position.x, 960 + 27, 1e-2f);
    EXPECT_NEAR(v[2].position.y, 540 + 54, 1e-2f);

    // Facing +x: the top edge is at the right of the screen.
    r.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    build(view);
    const auto& w = list.vertices();
    EXPECT_NEAR((w[0].position.x + w[1].position.x) * 0.5f, 960 + 54, 1e-2f);
    EXPECT_NEAR((w[0].position.y + w[1].position.y) * 0.5f, 540, 1e-2f);
}

TEST_F(WorldPassTest, CarriesTintAndAlphaIntoTheVertices) {
    sprite("tinted", {0, 0, 0}, red).color = {1.0f, 0.5f, 0.0f, 0.25f};
    build(view);
    const SDL_Color c = quadColors().at(0);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 64);
}

TEST_F(WorldPassTest, TiledFloorsDrawOnlyTheTilesInView) {
    auto& floor = sprite("floor", {0, -5, 0}, red);
    floor.drawMode = SpriteRenderer::DrawMode::Tiled;
    floor.size = 2000.0f;
    floor.tileSize = 10.0f;
    build(view);
    // The view is 35.6 × 20 units: at most 4 × 4 tiles of 10 units touch it (two rows only at their edges).
    const std::size_t quads = list.vertices().size() / 4;
    EXPECT_GE(quads, 8u);
    EXPECT_LE(quads, 16u);
}

TEST_F(WorldPassTest, ARingIsDrawnAsQuadsAroundItsCircle) {
    auto& edge = sprite("edge", {0, 0, 0}, red);
    edge.drawMode = SpriteRenderer::DrawMode::Ring;
    edge.size = 16.0f;  // radius 8: all of it in view
    edge.ringWidth = 1.0f;
    edge.segmentLength = 1.0f;
    build(view);
    const std::size_t quads = list.vertices().size() / 4;
    EXPECT_EQ(quads, static_cast<std::size_t>(std::ceil(2 * 3.14159265f * 7.5f)));
    // Outer corners at radius 8 (432 pixels from the centre), inner ones at 7.
    const auto& v = list.vertices();
    EXPECT_NEAR(glm::length(glm::vec2(v[0].position.x - 960, v[0].position.y - 540)), 8 * 54.0f, 0.01f);
    EXPECT_NEAR(glm::length(glm::vec2(v[3].position.x - 960, v[3].position.y - 540)), 7 * 54.0f, 0.01f);
}

}  // namespace
