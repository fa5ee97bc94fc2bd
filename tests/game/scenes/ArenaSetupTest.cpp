// The match arena as the scene builds it: population, food manager and producer together with the player.
#include "tests/support/ArenaFixture.h"

#include "game/food/Food.h"

using namespace arena_testing;

// Builds a match arena around a spawned player, runs it for 150 frames, then checks that snakes
// and food are still there in number and inside their limits, and that no unexpected error was
// logged.
TEST_F(ArenaTest, TheArenaFillsUpAndKeepsItsSnakesAndFoodWhileAMatchRuns) {
    engine::LogCapture log;
    arena.addSnakeSprites();
    SkinsSetup::build(engine);
    Snake& player = arena.spawnPlayer();
    CameraSetup::build(engine, &player);
    arena.matchManager(&player);
    ArenaSetup::build(engine, &coins);
    ASSERT_TRUE(Population::instance);
    ASSERT_TRUE(FoodManager::instance);
    EXPECT_FLOAT_EQ(Population::instance->spawnCircleLenght, ArenaSetup::kArenaRadius);

    arena.frames(150);  // past the first reactivation pass
    // The player is subtracted only while it is not dieing, so losing it during the run does not
    // lower the computer-driven count by one.
    const int computers = arena.snakeCount() - (player.dieing ? 0 : 1);
    EXPECT_GE(computers, ArenaSetup::kSmallSnakes + ArenaSetup::kMediumSnakes + ArenaSetup::kBigSnakes);
    const FoodManager& foods = *FoodManager::instance;
    const std::size_t filled = 2 * (ArenaSetup::kFoodRounds + 1) + ArenaSetup::kBoosters + 1;
    EXPECT_GE(foods.foodPool.size(), filled);
    int inArena = 0;
    for (const auto& entry : foods.foodPool) {
        // Inactive pool entries are not in play, so their positions are not checked.
        if (!entry->activeInHierarchy()) continue;
        ++inArena;
        EXPECT_LE(glm::length(entry->transform().position()), ArenaSetup::kArenaRadius * 1.001f);
    }
    EXPECT_GT(inArena, static_cast<int>(filled) / 2) << "eaten food keeps coming back";
    for (Snake* snake : engine.world().findObjectsOfType<Snake>()) {
        if (snake == &player || snake->dieing) continue;
        EXPECT_LE(glm::length(headTransform(*snake).position()), ArenaSetup::kArenaRadius + 60.0f)
            << "computer-driven snakes turn back at the rim";
    }
    // Errors containing "hits player" are taken off, as collisions may log them during the run.
    EXPECT_EQ(log.count(engine::LogLevel::Error) - log.countContaining("hits player"), 0)
        << "nothing is missing from the scene data";
}
