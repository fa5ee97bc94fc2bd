#pragma once
// What a run's report says about the game at its end: the scene, the snakes and the food in the arena, the
// player, and the run's counters. The program adds its own figures (frames, times) and writes the file.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class CoinsManager;
struct MatchStatistics;

class MatchReport {
public:
    static nlohmann::json collect(engine::Engine& engine, const MatchStatistics& statistics, const CoinsManager& coins);
    // The ranking table's rows as shown (place, name, points, is_player); empty outside a match.
    static nlohmann::json standings(engine::Engine& engine);
    // The local leaderboard's ten best runs (score, mode, life_seconds, played_at_utc).
    static nlohmann::json leaderboardTop(engine::Engine& engine);
};
