#pragma once
// A fresh headless arena per test: a test engine with a fixed seed, the shared progress record, the scripted
// joystick input ("Horizontal", "Vertical" and the sprint button "Jump"), the arena's trigger layers, the match
// scene ("GameScene", empty: food lives only there), and helpers that build scenes from the real templates and
// the match manager as the match scene builds it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "game/arena/AI.h"
#include "game/arena/HeadingMath.h"
#include "game/arena/Piece.h"
#include "game/arena/Population.h"
#include "game/arena/SkinsManager.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/food/FoodManager.h"
#include "game/match/PhotonGameManager.h"
#include "game/progress/CoinsManager.h"
#include "game/scenes/ArenaLayers.h"
#include "game/scenes/ArenaSetup.h"
#include "game/scenes/CameraSetup.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/MatchManagerSetup.h"
#include "game/scenes/SkinsSetup.h"
#include "game/scenes/SnakeTemplates.h"
#include "game/settings/GameSettings.h"
#include "tests/support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace arena_testing {

class Arena {
public:
    explicit Arena(double frameTime = testing_support::kFrameTime) : engine(testing_support::testConfig(frameTime)) {
        ArenaLayers::configure(engine.physics().layers());
        engine.scenes().registerScene(kMatchSceneIndex, "GameScene", [](engine::Engine&) {});
        engine.scenes().switchTo(kMatchSceneIndex);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    static constexpr int kMatchSceneIndex = 2;

    DataAssets assets;  // the data assets outlive the engine's objects
    CoinsManager& coins = assets.coins;
    testing_support::TestEngine engine;
    engine::ScriptedInput& input = engine.scriptedInput();

    void frames(int n) { engine.runFrames(n); }
    // Steps until at least one physics step has run (a 1/60 s frame does not always hold one).
    void physicsFrames() { engine.runFrames(2); }

    // Registers the snake pictures the art makes at start-up ("head0".."head14", "body0".."body14").
    void addSnakeSprites() {
        for (int i = 0; i < 15; ++i) {
            engine.sprites().add(fmt::format("head{}", i), 128, 128);
            engine.sprites().add(fmt::format("body{}", i), 128, 128);
        }
    }

    Snake& spawnPlayer(glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& root = engine.instantiate(SnakeTemplates::playerSnake(&coins), position);
        return *root.getComponent<Snake>();
    }

    // A computer-driven snake from the population's template whose brain is switched off: it keeps whatever
    // direction a test gives it and writes none itself, so the snake's own rules can be watched alone.
    Snake& spawnComputer(int points, glm::vec3 position = glm::vec3(0.0f)) {
        Snake& snake = spawnThinkingComputer(points, position);
        snake.SnakeHead->aimodule->setEnabled(false);
        return snake;
    }

    // The same with its brain at work (wandering, chasing, fleeing).
    Snake& spawnThinkingComputer(int points, glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& root = engine.instantiate(SnakeTemplates::computerSnake(&coins), position);
        Snake& snake = *root.getComponent<Snake>();
        snake.points = points;
        return snake;
    }

    // The scene's population with the real snake template; it starts empty unless counts are given.
    Population& population(float radius = 1000.0f, int small = 0, int medium = 0, int big = 0) {
        Population& population = ArenaSetup::buildPopulation(engine, &coins);
        population.spawnCircleLenght = radius;
        population.small = small;
        population.medium = medium;
        population.big = big;
        return population;
    }

    // The scene's food manager with the real templates; nothing fills it until its foodAtStart runs.
    FoodManager& foodManager() { return ArenaSetup::buildFoodManager(engine); }

    // The match manager with its HUD and screens, linked as the match scene links it; the player's snake is the
    // one the test spawned (nullptr in an arena without one).
    PhotonGameManager& matchManager(Snake* player) {
        return MatchManagerSetup::build(engine, assets, player ? &player->gameObject() : nullptr);
    }

    int snakeCount() { return static_cast<int>(engine.world().findObjectsOfType<Snake>().size()); }
};

inline SnakeHead& headOf(Snake& snake) { return *snake.SnakeHead; }
inline engine::Transform& headTransform(Snake& snake) { return snake.SnakeHead->transform(); }
inline int entries(const Snake& snake) { return static_cast<int>(snake.snakePieces.size()); }
inline Piece& pieceAt(Snake& snake, int index) {
    return *snake.snakePieces.at(static_cast<std::size_t>(index))->getComponent<Piece>();
}

// Angle in degrees between two directions (atan2 keeps small angles exact, unlike acos of the dot product).
inline float angleBetween(glm::vec3 a, glm::vec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

// The fixture for tests at the usual 60 frames per second.
class ArenaTest : public ::testing::Test {
protected:
    Arena arena;
    engine::Engine& engine = arena.engine;
    CoinsManager& coins = arena.coins;
    engine::ScriptedInput& input = arena.input;
};

}  // namespace arena_testing
