#pragma once
// The arena's population and food: the population of computer-driven snakes (with the arena radius), the food
// manager with its templates and the producer that starts the initial fill. The match scene's builder calls
// build once.
//
// Counts, radius and restocking, chosen so a match feels full. Play-tested headless over four-minute matches (the
// length of a timed match) with a greedy autopilot for the player and views of the camera's 178 × 100 units
// sampled at random places of the arena:
// - the class defaults (radius 1000, 51 rounds of food, a pass every 5 s) leave two views in three without food
//   and more than half without any snake;
// - radius 500: 35 snakes, of which the bigger ones are several hundred units long, show in about 94% of views,
//   and a player at 50 units per second crosses the arena in 20 seconds;
// - 151 plain items, 151 grouped foods of five and 15 boosters at the start (about 920 items), and a pass every
//   2 s instead of 5 (up to 16 items a second back in the arena): food shows in about 90% of views and in about
//   80% of the frames of a player who eats everything he sees. With a pass every 5 s it is three views in
//   four and three frames in five: the computer-driven snakes, which wander around the centre, eat faster than
//   the pool brings back.
// - That was "food in view", about 20 items in a view: the screen still looked bare. The match manager now
//   scatters kScatteredPellets small glowing pellets on top of the fill (about 4,000 items in all), so a view
//   holds 100 to 250 pellets and the way to the next meal is always lit; each pass brings back up to
//   kRestockPerPass + 2 items, which keeps the field full against 35 snakes eating through it.
#include "engine/core/ObjectTemplate.h"

#include <array>
#include <string>

class CoinsManager;
class FoodManager;
class Population;

namespace engine {
class Engine;
}

class ArenaSetup {
public:
    static constexpr float kArenaRadius = 500.0f;
    static constexpr int kSmallSnakes = 20;
    static constexpr int kMediumSnakes = 10;
    static constexpr int kBigSnakes = 5;
    // foodQuantityInitial and boosterQuantityInitial: the fill makes one more of each than these say.
    static constexpr int kFoodRounds = 150;
    static constexpr int kBoosters = 14;
    // foodProduceTimer: seconds between two reactivation passes.
    static constexpr int kSecondsBetweenPasses = 2;
    // newFoodProduceAfterTime: the count given to each pass.
    static constexpr int kRestockPerPass = 400;
    // foodQuantity: the pellets the match manager scatters at the start.
    static constexpr int kScatteredPellets = 8000;

    // The population, the food manager and the producer, as three top-level objects.
    static void build(engine::Engine& engine, CoinsManager* coins);

    static Population& buildPopulation(engine::Engine& engine, CoinsManager* coins);
    static FoodManager& buildFoodManager(engine::Engine& engine);

    // The rivals' names beyond the ranking table's twenty (MatchHud::rivalNames), which come first.
    static const std::array<std::string, 40>& moreRivalNames();
};
