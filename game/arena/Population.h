#pragma once
// The population of computer-driven snakes: it fills the match scene with small, medium and big snakes on its
// first frame and creates one more whenever a snake dies (Snake::DeathRoutine asks through `instance`), so the
// arena never empties. It also holds the arena radius, which bounds every head.
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/arena/RivalNames.h"

#include <cstdint>

class Population : public engine::Behaviour {
public:
    // Snakes of each size class created at the start.
    int small = 20;
    int medium = 10;

    // The population of the match scene; set on creation.
    static engine::Ref<Population> instance;

    int big = 5;
    // Arena radius: heads farther than this from the origin are outside; new snakes land within it.
    float spawnCircleLenght = 1000.0f;
    engine::ObjectTemplate snakePrefab;
    // The names the snakes are given, one each, unique within the match (scene data).
    RivalNames rivalNames;

    // Score ranges of the size classes, upper bounds excluded. Replacements for the dead use the big class's
    // own range (Snake::DeathRoutine).
    static constexpr int kSmallFrom = 250, kSmallTo = 1000;
    static constexpr int kMediumFrom = 2500, kMediumTo = 4000;
    static constexpr int kBigFrom = 4000, kBigTo = 8000;

    void awake() override;
    void start() override;
    void expectLinks(engine::LinkList& links) const override;

    // Creates small + medium + big snakes with scores drawn from their classes' ranges.
    void SpawnPopulation();
    // Creates one computer-driven snake with the given score, somewhere within the arena.
    void SpawnSnake(int points);

private:
    std::uint64_t births_ = 0;
};
