#pragma once
// The floor of the match: the ground tiled over the arena and beyond it, the outside darkened, and the arena's
// visible edge (its bright line exactly on the arena's radius).
namespace engine {
class Engine;
}

class ArenaFloor {
public:
    static constexpr float kTileSize = 36.0f;
    static constexpr float kBeyond = 420.0f;    // ground shown past the edge
    static constexpr float kEdgeWidth = 40.0f;  // the edge band's width in world units

    static void build(engine::Engine& engine, float arenaRadius, int ground);
};
