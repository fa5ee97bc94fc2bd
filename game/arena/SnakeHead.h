#pragma once
// The head of every snake: it moves along its heading and turns (the joystick for the player, the steering brain
// otherwise), keeps snakes inside the round arena, decides the outcome of contacts between snakes, chooses the
// head picture, and passes the snake's thickness to the whole body when the snake eats.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

#include <vector>

class AI;
class CoinsManager;
class Snake;

class SnakeHead : public engine::Behaviour {
public:
    engine::Ref<Snake> snakeParameters;
    bool IsPlayer = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<AI> aimodule;
    engine::Ref<engine::SpriteRenderer> glow;  // not read
    // Head picture number of a computer-driven snake (1 to 13), also its skin index for the body.
    int headNo = 0;
    engine::Ref<engine::AudioSource> deathSnake;
    CoinsManager* coinManage = nullptr;

    // Arena radius used when the scene has no population (the population's own default).
    static constexpr float kDefaultArenaRadius = 1000.0f;

    void start() override;
    void expectLinks(engine::LinkList& links) const override;
    void update() override;
    void onTriggerEnter(engine::TriggerVolume& other) override;

    // The snake ate: the head and every segment take the snake's thickness; the player's camera re-zooms.
    void controlScaleHead();

private:
    // A rival's death is heard this close to the player's head (about the view's width).
    static constexpr float kDeathHeardWithin = 120.0f;

    void Die();
    // The flash over the dying head (its "DeathFlash" child, when the template has one).
    void flashDeath(Snake& snake);
    void Move();
    void Rotate();
    void IaRotate();
    void RotateTowardsCenter();
    void turnToward(const glm::vec3& direction);
    void snakePieceScaleLoop(const std::vector<engine::Ref<engine::GameObject>>& piecesSnake);
    void soundManagedOnDeath();
    // Background-music level around the death sound; the death itself does not run them.
    engine::Routine turnVolumeDown();
    engine::Routine turnVolumeUp();

    float arenaRadius();
    bool timeIsUp();

    bool missingPopulationLogged_ = false;
    bool missingClockLogged_ = false;
};
