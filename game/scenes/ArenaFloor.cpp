#include "game/scenes/ArenaFloor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <string>

namespace {
// The edge picture's bright line lies 22 of its 64 rows in from its outer side.
constexpr float kLineFromOutside = 22.0f / 64.0f;
}  // namespace

void ArenaFloor::build(engine::Engine& engine, float arenaRadius, int ground) {
    engine::GameObject& floor = engine.createObject("Ground");
    floor.transform().setPosition({0.0f, -3.0f, 0.0f});
    const std::string groundName = "ground" + std::to_string(std::clamp(ground, 0, 3));
    auto& tiles = floor.addComponent<engine::SpriteRenderer>(engine.sprites().load(groundName));
    tiles.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    tiles.size = 2.0f * (arenaRadius + kBeyond);
    tiles.tileSize = kTileSize;

    const float edgeOuter = arenaRadius + kEdgeWidth * kLineFromOutside;
    engine::GameObject& outside = engine.createObject("Outside");
    outside.transform().setPosition({0.0f, -2.5f, 0.0f});
    auto& dark = outside.addComponent<engine::SpriteRenderer>(engine.sprites().load("white"),
                                                              engine::Color{0.02f, 0.0f, 0.04f, 0.62f});
    dark.drawMode = engine::SpriteRenderer::DrawMode::Ring;
    dark.size = 2.0f * (arenaRadius + kBeyond);
    dark.ringWidth = kBeyond - (edgeOuter - arenaRadius) + 1.0f;
    dark.segmentLength = 48.0f;

    engine::GameObject& edge = engine.createObject("Arena Edge");
    edge.transform().setPosition({0.0f, -2.0f, 0.0f});
    auto& ring = edge.addComponent<engine::SpriteRenderer>(engine.sprites().load("arenaEdge"));
    ring.drawMode = engine::SpriteRenderer::DrawMode::Ring;
    ring.size = 2.0f * edgeOuter;
    ring.ringWidth = kEdgeWidth;
    ring.segmentLength = 64.0f;
}
