#pragma once
// The real match scene ("GameScene") headless, as the program builds it: the art installed, the scenes registered,
// the match started directly, the autopilot steering the player. Optionally more computer-driven snakes and food
// on a larger arena (same density), and every snake held at a fixed length with the player protected.
#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "game/scenes/DataAssets.h"

#include <cstdint>

namespace bench {

struct MatchShape {
    // Computer-driven snakes, food and boosters are this many times the scene's own; the arena's radius grows
    // by the square root, so the density stays the same.
    int populationFactor = 1;
    // Every snake is kept at this many entries (head included), 0 leaves lengths to the game.
    int heldEntries = 0;
    // Rounds of the initial fill (one plain item and a group of five each), 0 keeps the scene's.
    int foodRounds = 0;
    std::uint64_t seed = 77;
};

class MatchRun {
public:
    explicit MatchRun(const MatchShape& shape);
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    engine::Engine& engine() { return engine_; }
    void frames(int n);
    // Snake entries (heads and segments of every snake) and food items in the arena now.
    std::uint64_t snakeEntries() const;
    std::uint64_t foodItems() const;
    std::uint64_t entries() const { return snakeEntries() + foodItems(); }
    int snakes() const;
    // Times the player's snake started its death sequence since the start.
    int playerDeaths() const;

private:
    DataAssets assets_;              // before the engine: its objects point into it
    mutable engine::Engine engine_;  // counting reads the world, which only the non-const engine hands out
};

}  // namespace bench
