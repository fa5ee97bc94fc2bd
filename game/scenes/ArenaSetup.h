#pragma once
// The arena's population and food: the population of computer-driven snakes (with the arena radius), the food
// manager with its templates and the producer that starts the initial fill. The match scene's builder calls
// build once.
//
// Counts and radius, chosen so a match feels full (the camera shows about 180 × 100 units):
// - radius 600 instead of the class default 1000: 35 snakes, of which the bigger ones are several hundred units
//   long, and a player at 50 units per second crosses the arena in 24 seconds; other snakes come into view
//   within a few seconds of the start and keep coming;
// - 121 plain items, 121 grouped foods of five and 15 boosters at the start (about 740 items), placed denser
//   toward the rim; around the centre, where the placement is thinnest, the view holds about six items and two
//   to three food spots, and it is seldom empty. Dead snakes add their bodies' food on top.
#include "engine/core/ObjectTemplate.h"

class CoinsManager;
class FoodManager;
class Population;

namespace engine {
class Engine;
}

class ArenaSetup {
public:
    static constexpr float kArenaRadius = 600.0f;
    static constexpr int kSmallSnakes = 20;
    static constexpr int kMediumSnakes = 10;
    static constexpr int kBigSnakes = 5;
    // foodQuantityInitial and boosterQuantityInitial: the fill makes one more of each than these say.
    static constexpr int kFoodRounds = 120;
    static constexpr int kBoosters = 14;

    // The population, the food manager and the producer, as three top-level objects.
    static void build(engine::Engine& engine, CoinsManager* coins);

    static Population& buildPopulation(engine::Engine& engine, CoinsManager* coins);
    static FoodManager& buildFoodManager(engine::Engine& engine);
};
