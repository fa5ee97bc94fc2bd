#pragma once
// The population of computer-driven snakes. What is here is what the snakes themselves need: the arena radius,
// the snake template and the replacement of a dead snake. The initial population and the size-class counts come
// with the computer-driven snakes' own work.
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

class Population : public engine::Behaviour {
public:
    // The population of the match scene; set on creation.
    static engine::Ref<Population> instance;

    // Arena radius: heads farther than this from the origin are outside; new snakes land within it.
    float spawnCircleLenght = 1000.0f;
    engine::ObjectTemplate snakePrefab;

    void awake() override;

    // Creates one computer-driven snake with the given score, somewhere within the arena.
    void SpawnSnake(int points);
};
