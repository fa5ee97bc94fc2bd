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
};
