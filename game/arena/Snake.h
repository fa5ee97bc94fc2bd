#pragma once
// The root component of every snake: the score, the body list (head first, then the segments from neck to
// tail), length and thickness from the score, the player's sprint, the booster resets and the death sequence.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/SnakeBody.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class AI;
class CameraManager;
class CoinsManager;
class ColorTemplate;
class SnakeHead;

class Snake : public engine::Behaviour {
public:
    // A sprint needs more than these points (a fixed figure, not startingPoints): a newborn snake cannot sprint.
    static constexpr int kSprintPoints = 300;
    static bool sprintAllowed(int points) { return points > kSprintPoints; }

    int pieceColor = 0;  // kept for the scene data; not read
    float speed = 60.0f;
    float rotatingSpeed = 5.7f;
    int points = 0;
    float speedMultiplier = 1.0f;
    float offsetForFoodDeath = 0.5f;  // kept for the scene data; not read

private:
    float originalSpeedMultiplier = 0.0f;  // speedMultiplier on the first frame: the sprint factor

public:
    int startingPoints = 300;

private:
    int pieceForPoints = 30;
    int pointsForScale = 1000;
    float scaleOffset = 0.05f;

public:
    engine::ObjectTemplate snakePartPrefab;
    engine::Ref<engine::GameObject> playerTitle;  // the name label over the snake; not read
    engine::Ref<::SnakeHead> SnakeHead;
    std::vector<engine::Ref<engine::GameObject>> snakePieces;
    engine::Ref<ColorTemplate> colorTemplate;  // not read
    engine::Ref<AI> aiModule;                  // not read: the head keeps its own reference to the brain

    // The player's snake: set on its first frame, never cleared. After the snake is removed the existence test
    // fails but its fields (points above all) stay readable until the static is given another snake: the one
    // owning reference of the arena, since the game over and the report read the final points after removal.
    static engine::OwningRef<Snake> player;

    bool isPlayer = false;
    bool dieing = false;
    // The name the ranking table shows for a computer-driven snake (the population gives one to each), and the
    // order in which the snakes of a match were made (the player's 0), which orders equal scores: older first.
    std::string nickname;
    std::uint64_t birthOrder = 0;
    bool zoomControl = false;
    // Reads the other way round: true means the head can die in collisions, false means protected.
    bool isDefending = false;
    float referenceScale = 1.0f;
    engine::Ref<engine::GameObject> skinManagerObject;
    glm::vec3 offsetFoodPos{0.0f};
    engine::Ref<engine::AudioSource> foodEatenSound;
    int coinsCounter = 0;
    // The shared progress record (a data asset that outlives every scene).
    CoinsManager* coinsManage = nullptr;
    engine::Ref<engine::GameObject> flameEffect;
    engine::Ref<engine::GameObject> defenderBoosterIcon;
    engine::Ref<engine::GameObject> magnetBoosterIcon;
    bool glowCheck = false;
    std::array<int, 3> snakeLevel{};  // not read

private:
    float elapsedTime = 0.0f;

public:
    engine::Ref<CameraManager> mainCam;

    void awake() override;
    void start() override;
    void update() override;
    // After every update (the head's move above all): the body follows, neck to tail.
    void lateUpdate() override;
    void expectLinks(engine::LinkList& links) const override;

    // The segments' positions and rotations as flat arrays, moved by lateUpdate.
    SnakeBody& body() { return body_; }

    // Adds or removes at most one segment toward points / pieceForPoints entries, then one thickness step.
    void ControlSnakeLenght();
    // Starts the death sequence once: a replacement snake, the fade, the food, the removal.
    void DeathRoutine();
    void ControlGlow(engine::SpriteRenderer& glowEffect);
    void coinsCountUpdateForMainMenu();
    void playFoodEatenSound();

    // Booster resets, scheduled by the boosters.
    void normalizeSpeed();
    void SpeedN();
    void normalizeDefense();
    void defenseBool();
    void normalizeMagnet();
    void magnetBool();

    // The colours of this snake's skin, which its death leaves behind: the k-th of the skin's colours in turn
    // (white when the scene has no skin for it).
    engine::Color skinColour(int k);

private:
    void ControlSnakeScale();
    void ControlSprint();
    void AddNewPart();
    void RemovePart();
    engine::Routine FadeToDeathRoutine();

    ColorTemplate* skinTemplate(int skinIndex);
    static void show(const engine::Ref<engine::GameObject>& object, bool visible);

    SnakeBody body_;
    bool missingSkinLogged_ = false;
};
