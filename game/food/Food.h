#pragma once
// Every eatable thing in the arena: a plain food item, each member of a grouped food, each booster pick-up. It
// decides when the item may be eaten, what the eater gains, pulls the item into the eater's head and hands it back
// to the food pool. A booster is a Food whose template sets isBooster and one or more kind flags; it changes the
// player's snake for a while through the Snake's booster resets.
//
// Only the player's snake gains from eating. A computer-driven snake's head eats the same way (the item is pulled
// in and pooled, the snake's length and head size are brought up to date) without points or effects.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {
class TriggerVolume;
}

class Fast;
class FoodTicker;
class PhotonGameManager;
class Slow;
class Snake;

class Food : public engine::Behaviour {
private:
    float foodValue = 0.0f;        // the value last given to SetSize; not read
    bool beingEat = false;         // true while the item is pulled in: it cannot be eaten again
    float timerToBeActive = 0.0f;  // the item can be eaten only while this is below 0
    bool destruction = false;      // not used

public:
    float foodLifeControl = 15.0f;  // not read
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float foodProduction = 5.0f;  // not read

private:
    int foodControl = 0;  // not used

public:
    int foodControlLimit = 5;  // not read
    // Designer-set: seconds the pull into the eater's head takes.
    float setFoodSpeed = 0.3f;
    bool isBooster = false;  // the kind flags below count only when this is set
    bool isFastBooster = false;
    bool isZoomOutBooster = false;
    bool isDefenseBooster = false;
    bool isSlowBooster = false;
    bool isMagnetBooster = false;
    bool isCoin = false;
    float boosterProductionTime = 6.5f;  // not read
    // The snake a booster of this item acted on last.
    engine::Ref<Snake> snakeObj;
    // The camera of the scene's CameraManager, taken on the first frame.
    engine::Ref<engine::Camera> camera;
    // The last trigger volume that touched the item while it could be eaten.
    engine::Ref<engine::TriggerVolume> objMain;
    engine::Ref<Fast> fast;  // not used
    engine::Ref<Slow> slow;  // not used
    // The match manager's object, taken on the first frame when there is one: it holds the HUD's booster panels.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> panel1;  // not used

    // Every item gives the player this many points, boosters and coins included.
    static constexpr int kPointsPerItem = 30;
    // Booster effects on the player's snake.
    static constexpr float kFastSpeed = 90.0f;
    static constexpr float kSlowSpeed = 25.0f;
    // Items live only in the match scene; anywhere else they hand themselves back.
    static constexpr std::string_view kMatchScene = "GameScene";

    void awake() override;
    void expectLinks(engine::LinkList& links) const override;
    void start() override;
    // Eating: a head's eating volume (tag "snakeHead") touches the item.
    void onTriggerEnter(engine::TriggerVolume& obj) override;
    void onDisable() override;
    void onApplicationQuit() override;

    void SetCandy(const engine::Sprite* candyName);
    // Tints the item and fades it in over a second.
    void SetColor(engine::Color col);
    void SetSize(float value);

    // Booster effects, on the Snake at the root of objMain.
    void increaseSpeed();
    void decreaseSpeed();
    void mainZoomingFunction();
    void defendingOn();
    void magnetOn();

    // Food a dying body leaves: drawn in the body's colour and at a size that reads from afar. The size holds
    // until the item is handed back; brought back by the pool it is an everyday item again.
    void showAsDropped(engine::Color tint, float size);

    bool isBeingEaten() const { return beingEat; }
    bool isEatable() const { return timerToBeActive < 0.0f && !beingEat; }

    // The item's work of one frame (its FoodTicker calls it while there is some): the first frame's timer, the
    // hand-back outside the match scene, a step of the pull.
    void runFrame();
    bool hasFrameWork() const { return timerToBeActive >= 0.0f || pulling_; }
    // Outside the match scene an item stops its routines and its pull and hands itself back.
    void leaveOutsideMatch();

private:
    void zoomOut();
    void zoomOutReverse();
    void produceBooster();
    // Hands the item back to the pool.
    void destroyThis();

    // The pull into the eater's head: the item moves in a straight line to one unit below the target over
    // setFoodSpeed seconds, then is handed back. One step runs at once and one every frame after, in update,
    // so a meal allocates nothing.
    void moveAndDisappear(engine::GameObject& targetTransform);
    void stepPull();
    void endPull();
    void stopPull();
    engine::Routine fadeStartEffect();

    void applyBoosters(Snake& eater);
    void switchOnPanel(engine::Ref<engine::GameObject> PhotonGameManager::*which);
    Snake* boostedSnake();

    engine::Ref<engine::GameObject> pullTarget_;
    glm::vec3 pullStart_{0.0f};
    float pullProgress_ = 0.0f;
    float pullDuration_ = 0.0f;
    bool pulling_ = false;
    float restingSize_ = 0.0f;  // the drawing's size as the template made it

    friend class FoodTicker;
    FoodTicker* ticker_ = nullptr;  // on the same object; set by the ticker
};
