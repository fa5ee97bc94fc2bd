#pragma once
// Who stands where in the arena: every snake by falling points, equal points by age (the older snake first, so
// rows do not swap back and forth between two redraws), the player named "YOU". The ranking table, the game
// over's rank and the run's report all read the arena through here, so they always agree.
#include "game/match/HighScoreTable.h"

#include <vector>

namespace engine {
class Engine;
}

class ArenaStandings {
public:
    static constexpr const char* kPlayerName = "YOU";

    struct Place {
        int place = 0;  // 1 for the first; 0 when the player is not in the arena
        int of = 0;     // how many snakes were counted
    };

    // The snakes of the scene into out (cleared first), in no particular order. Dying snakes are left out unless
    // withDying: once the timed clock has run out they all die in the same frame, and still count.
    static void collect(engine::Engine& engine, std::vector<HighScoreTable::HighScoreEntry>& out,
                        bool withDying = false);
    // True when a stands above b.
    static bool ranksAbove(const HighScoreTable::HighScoreEntry& a, const HighScoreTable::HighScoreEntry& b);
    // The player's place in a list sorted by ranksAbove.
    static Place playerPlace(const std::vector<HighScoreTable::HighScoreEntry>& sorted);
    // The player's place among the snakes of the arena now.
    static Place playerPlace(engine::Engine& engine, bool withDying = false);
};
