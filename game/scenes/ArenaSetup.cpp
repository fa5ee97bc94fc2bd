/*
 * Creates the objects that populate and feed the arena, and copies the header's constants and the
 * templates into their components. build makes the population, then the food manager, then the
 * producer; the two helpers return the component they set up, so each can also be used alone. The
 * coins pointer is not used here beyond being passed on to the snake template.
 */
#include "game/scenes/ArenaSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/arena/Population.h"
#include "game/food/FoodManager.h"
#include "game/food/Foodproducer.h"
#include "game/scenes/FoodTemplates.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/SnakeTemplates.h"

void ArenaSetup::build(engine::Engine& engine, CoinsManager* coins) {
    buildPopulation(engine, coins);
    buildFoodManager(engine);
    engine.createObject("Foodproducer").addComponent<Foodproducer>();
}

Population& ArenaSetup::buildPopulation(engine::Engine& engine, CoinsManager* coins) {
    auto& population = engine.createObject("Population").addComponent<Population>();
    population.small = kSmallSnakes;
    population.medium = kMediumSnakes;
    population.big = kBigSnakes;
    // Takes the arena radius itself, 500, not a circumference or a diameter.
    population.spawnCircleLenght = kArenaRadius;
    population.snakePrefab = SnakeTemplates::computerSnake(coins);
    // The table's twenty rival names first, then more: a match makes 35 snakes at once and a new one for every
    // death, and each gets a name of its own.
    std::vector<std::string> names(MatchHud::rivalNames().begin(), MatchHud::rivalNames().end());
    // The two iterators come from separate calls, which works only because moreRivalNames returns
    // a reference to one and the same array. With the table's twenty, the pool holds 60 names for
    // the 35 snakes of the start.
    names.insert(names.end(), moreRivalNames().begin(), moreRivalNames().end());
    population.rivalNames.setNames(std::move(names));
    return population;
}

// The array is built on the first call and lives until the program ends, so the reference stays
// valid. Its size is fixed at 40: removing a name without lowering the size leaves an empty string
// at the end, which would be handed out as a name.
const std::array<std::string, 40>& ArenaSetup::moreRivalNames() {
    static const std::array<std::string, 40> names{"Zippy",   "Jinx",   "Olive",   "Rascal", "Tango",    "Sprout",
                                                   "Dash",    "Mango",  "Pixel",   "Rumble", "Squiggle", "Taffy",
                                                   "Bolt",    "Cinder", "Doodle",  "Echo",   "Fizz",     "Gecko",
                                                   "Hopper",  "Inky",   "Jelly",   "Karma",  "Loop",     "Maple",
                                                   "Nugget",  "Onyx",   "Pretzel", "Quark",  "Razz",     "Sprinkle",
                                                   "Tofu",    "Umber",  "Vortex",  "Waffle", "Yoyo",     "Zest",
                                                   "Biscuit", "Comet",  "Dynamo",  "Flick"};
    return names;
}

FoodManager& ArenaSetup::buildFoodManager(engine::Engine& engine) {
    auto& foods = engine.createObject("FoodManager").addComponent<FoodManager>();
    foods.foodQuantityInitial = kFoodRounds;
    foods.boosterQuantityInitial = kBoosters;
    foods.foodProduceTimer = kSecondsBetweenPasses;
    // Holds a number of items per pass, despite its name; the time between passes is
    // foodProduceTimer, set just above.
    foods.newFoodProduceAfterTime = kRestockPerPass;
    foods.foodQuantity = kScatteredPellets;
    foods.droppedFoodSize = FoodTemplates::kDroppedFoodSize;
    foods.foodPrefab = FoodTemplates::food();
    foods.GroupedfoodPrefab = FoodTemplates::groupedFood();
    foods.boosterPrefab = FoodTemplates::boosters();
    foods.candies = FoodTemplates::candies(engine);
    // Copies the colours and replaces any the component had, so the manager's list is separate
    // from the template's constants.
    foods.foodColorRandomList.assign(FoodTemplates::kFoodColours.begin(), FoodTemplates::kFoodColours.end());
    return foods;
}
