#pragma once
// The floor of the match: one floor per ground, each its ground tiled over the arena and beyond it (the scene's
// GroundManager keeps only the chosen one active), the outside darkened, and the arena's visible edge (its bright
// line exactly on the arena's radius).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Engine;
}

class ArenaFloor {
public:
    static constexpr float kTileSize = 36.0f;
    static constexpr float kBeyond = 420.0f;    // ground shown past the edge
    static constexpr float kEdgeWidth = 40.0f;  // the edge band's width in world units
    // Under everything else, whatever its height: food a long body leaves lies lower than the floor's -3.
    static constexpr int kLayer = -1;

    // Returns the floors, the floor of ground i at entry i, all active.
    static std::vector<engine::Ref<engine::GameObject>> build(engine::Engine& engine, float arenaRadius);
};
