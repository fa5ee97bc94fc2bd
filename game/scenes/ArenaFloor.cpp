/*
 * Builds the match's ground as flat sprites around the origin: one tiled floor per ground, a dark
 * ring outside the arena and the edge ring. The sizes derive from the arena radius, and the dark
 * ring's width also depends on the edge's outer radius, so that the two rings overlap. Only the
 * floors are returned; the two rings are the same for every ground.
 */
#include "game/scenes/ArenaFloor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/GroundArt.h"

#include <string>

namespace {
// The edge picture's bright line lies 22 of its 64 rows in from its outer side.
constexpr float kLineFromOutside = 22.0f / 64.0f;
}  // namespace

std::vector<engine::Ref<engine::GameObject>> ArenaFloor::build(engine::Engine& engine, float arenaRadius) {
    std::vector<engine::Ref<engine::GameObject>> floors;
    for (int ground = 0; ground < GroundArt::count; ++ground) {
        const std::string groundName = "ground" + std::to_string(ground);
        engine::GameObject& floor = engine.createObject("Ground " + std::to_string(ground));
        floor.transform().setPosition({0.0f, -3.0f, 0.0f});
        auto& tiles = floor.addComponent<engine::SpriteRenderer>(engine.sprites().load(groundName));
        tiles.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
        tiles.sortingLayer = kLayer;
        // The size is a full width, hence the doubling: a radius of 500 gives 2 × (500 + 420) =
        // 1840.
        tiles.size = 2.0f * (arenaRadius + kBeyond);
        tiles.tileSize = kTileSize;
        floors.push_back(floor.ref());
    }

    // Pushes the band outwards until its bright line falls on the radius: 40 × 22/64 = 13.75, so
    // at radius 500 the outer side lies at 513.75 and the line at 500.
    const float edgeOuter = arenaRadius + kEdgeWidth * kLineFromOutside;
    engine::GameObject& outside = engine.createObject("Outside");
    outside.transform().setPosition({0.0f, -2.5f, 0.0f});
    auto& dark = outside.addComponent<engine::SpriteRenderer>(engine.sprites().load("white"),
                                                              engine::Color{0.02f, 0.0f, 0.04f, 0.62f});
    dark.drawMode = engine::SpriteRenderer::DrawMode::Ring;
    dark.sortingLayer = kLayer;
    dark.size = 2.0f * (arenaRadius + kBeyond);
    // Reaches from the outer rim inwards to one unit inside the edge band's outer side, so no gap
    // shows between them. At radius 500 the width is 420 - 13.75 + 1 = 407.25, which puts the
    // inner side at 920 - 407.25 = 512.75.
    dark.ringWidth = kBeyond - (edgeOuter - arenaRadius) + 1.0f;
    dark.segmentLength = 48.0f;

    engine::GameObject& edge = engine.createObject("Arena Edge");
    edge.transform().setPosition({0.0f, -2.0f, 0.0f});
    auto& ring = edge.addComponent<engine::SpriteRenderer>(engine.sprites().load("arenaEdge"));
    ring.drawMode = engine::SpriteRenderer::DrawMode::Ring;
    ring.sortingLayer = kLayer;
    ring.size = 2.0f * edgeOuter;
    ring.ringWidth = kEdgeWidth;
    ring.segmentLength = 64.0f;
    return floors;
}
