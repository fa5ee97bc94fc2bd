#pragma once
// One number for the state of a running game: every snake's points and the positions of its entries (head first,
// then the segments), the positions of the food in the arena, and, when given, the records (coins and lifetime
// statistics, skins and grounds, the run's match counters). Two runs that hash alike every so often played the
// same game; the first frame whose hash differs is where they parted. Reading the state changes nothing.
#include <cstdint>

namespace engine {
class Engine;
}

struct DataAssets;

class GameStateHash {
public:
    // The arena only: the snakes and the food of the active scene.
    static std::uint64_t of(engine::Engine& engine);
    // The arena and the records a run keeps outside its scenes.
    static std::uint64_t of(engine::Engine& engine, const DataAssets& assets);
};
