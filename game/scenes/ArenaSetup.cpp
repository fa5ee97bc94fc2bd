#include "game/scenes/ArenaSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/arena/Population.h"
#include "game/food/FoodManager.h"
#include "game/food/Foodproducer.h"
#include "game/scenes/FoodTemplates.h"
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
    population.spawnCircleLenght = kArenaRadius;
    population.snakePrefab = SnakeTemplates::computerSnake(coins);
    return population;
}

FoodManager& ArenaSetup::buildFoodManager(engine::Engine& engine) {
    auto& foods = engine.createObject("FoodManager").addComponent<FoodManager>();
    foods.foodQuantityInitial = kFoodRounds;
    foods.boosterQuantityInitial = kBoosters;
    foods.foodProduceTimer = kSecondsBetweenPasses;
    foods.newFoodProduceAfterTime = kRestockPerPass;
    foods.foodQuantity = kScatteredPellets;
    foods.droppedFoodSize = FoodTemplates::kDroppedFoodSize;
    foods.foodPrefab = FoodTemplates::food();
    foods.GroupedfoodPrefab = FoodTemplates::groupedFood();
    foods.boosterPrefab = FoodTemplates::boosters();
    foods.candies = FoodTemplates::candies(engine);
    foods.foodColorRandomList.assign(FoodTemplates::kFoodColours.begin(), FoodTemplates::kFoodColours.end());
    return foods;
}
