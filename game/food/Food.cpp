#include "game/food/Food.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "game/arena/Burst.h"
#include "game/arena/CameraManager.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/food/FoodManager.h"
#include "game/food/FoodTicker.h"
#include "game/match/PhotonGameManager.h"

#include <algorithm>

namespace {
// The pull ends this far below the eating volume (and the magnet's pull below the field).
const glm::vec3 kBelow(0.0f, 1.0f, 0.0f);
constexpr float kFadeSeconds = 1.0f;
}  // namespace

void Food::awake() { restingSize_ = spriteRenderer->size; }

void Food::expectLinks(engine::LinkList& links) const { links.expect("spriteRenderer", spriteRenderer); }

void Food::showAsDropped(engine::Color tint, float size) {
    spriteRenderer->color = tint;
    spriteRenderer->size = size;
}

void Food::start() {
    CameraManager* cameraManager = FoodManager::instance ? FoodManager::instance->sceneCamera()
                                                         : engine().world().findObjectOfType<CameraManager>();
    if (cameraManager) {
        camera = engine::Ref<engine::Camera>::to(cameraManager->gameObject().getComponent<engine::Camera>());
    }
    if (PhotonGameManager::Instance) panel = PhotonGameManager::Instance->gameObject().ref();
    // An item not made from the food templates gets its ticker here; it starts with the next frame's starts, so
    // such an item's first frame may come one frame later than a template's.
    if (!ticker_) gameObject().addComponent<FoodTicker>();
}

void Food::runFrame() {
    if (timerToBeActive >= 0.0f) timerToBeActive -= engine().time().deltaTime();
    if (engine().scenes().activeScene().name != kMatchScene) {
        leaveOutsideMatch();
        return;
    }
    if (pulling_) stepPull();
}

void Food::leaveOutsideMatch() {
    // What is stopped here are the item's own routines and its pull.
    stopAllRoutines();
    stopPull();
    destroyThis();
}

void Food::onTriggerEnter(engine::TriggerVolume& obj) {
    if (timerToBeActive >= 0.0f || beingEat) return;
    objMain = engine::Ref<engine::TriggerVolume>::to(obj);
    engine::GameObject& mouth = obj.gameObject();
    if (!mouth.compareTag("snakeHead")) return;

    engine::GameObject& eaterRoot = mouth.transform().root().gameObject();
    Snake* eater = eaterRoot.getComponent<Snake>();
    if (!eater) {
        engine::log::error("Food {}: an eating volume ({}) outside a snake touched it; nothing is eaten",
                           gameObject().name(), mouth.name());
        return;
    }
    // A dying snake's mouth still touches food while its body fades: it no longer eats (its final score is
    // already on the screen).
    if (eater->dieing) return;
    // Nor does any snake once the timed clock has run out: the final length is the one the banner shows.
    if (PhotonGameManager::Instance && PhotonGameManager::Instance->gameTimeCheck < 0.0f) return;
    // The body is brought in line with the score as it stood before this item.
    eater->ControlSnakeLenght();
    if (eaterRoot.transform().childCount() > 0) {
        if (auto* head = eaterRoot.transform().child(0).gameObject().getComponent<SnakeHead>()) {
            head->controlScaleHead();
        }
    }
    if (auto* pop = mouth.getComponent<Burst>()) {
        pop->play(spriteRenderer->color);
    }
    if (eater->isPlayer) {
        eater->playFoodEatenSound();
        if (isBooster) applyBoosters(*eater);
        eater->points += kPointsPerItem;
    }
    moveAndDisappear(mouth);
}

void Food::applyBoosters(Snake& eater) {
    // A fixed order; an item may carry several kinds.
    if (isFastBooster) increaseSpeed();
    if (isSlowBooster) decreaseSpeed();
    if (isZoomOutBooster) {
        zoomOut();
        switchOnPanel(&PhotonGameManager::timerBoosterUI);
    }
    if (isDefenseBooster) {
        defendingOn();
        switchOnPanel(&PhotonGameManager::defenderBoosterUI);
    }
    if (isMagnetBooster) {
        magnetOn();
        switchOnPanel(&PhotonGameManager::magnetBoosterUI);
    }
    if (isCoin) eater.coinsCounter += 1;
}

void Food::switchOnPanel(engine::Ref<engine::GameObject> PhotonGameManager::*which) {
    PhotonGameManager* manager = panel ? panel->getComponent<PhotonGameManager>() : nullptr;
    if (!manager) {
        engine::log::info("Food {}: no match manager in the scene; the booster's panel stays off", gameObject().name());
        return;
    }
    const engine::Ref<engine::GameObject>& shown = manager->*which;
    // A panel already on is left alone: its countdown is not restarted.
    if (!shown->activeSelf()) shown->setActive(true);
}

void Food::onDisable() {
    // A pull stops with its item, like any routine. The flag goes with it, or a grouped-food member whose pull
    // was cut short by its group's hand-back could never be eaten again.
    stopPull();
    beingEat = false;
    if (restingSize_ > 0.0f) spriteRenderer->size = restingSize_;
    destroyThis();
}

void Food::onApplicationQuit() {
    stopAllRoutines();
    stopPull();
    destroyThis();
}

void Food::SetCandy(const engine::Sprite* candyName) { spriteRenderer->sprite = candyName; }

void Food::SetColor(engine::Color col) {
    spriteRenderer->color = col;
    startRoutine(fadeStartEffect());
}

void Food::SetSize(float value) {
    foodValue = value;
    transform().setLocalScale(glm::vec3(value + 1.0f));
}

engine::Routine Food::fadeStartEffect() {
    const engine::Color colour = spriteRenderer->color;
    const engine::Color origin{colour.r, colour.g, colour.b, 0.0f};
    float progress = 0.0f;
    do {
        progress += engine().time().deltaTime() / kFadeSeconds;
        const float t = std::clamp(progress, 0.0f, 1.0f);
        spriteRenderer->color = {origin.r + (colour.r - origin.r) * t, origin.g + (colour.g - origin.g) * t,
                                 origin.b + (colour.b - origin.b) * t, origin.a + (colour.a - origin.a) * t};
        co_await engine::endOfFrame();
    } while (progress <= 1.0f);
}

void Food::moveAndDisappear(engine::GameObject& targetTransform) {
    beingEat = true;
    pulling_ = true;
    pullTarget_ = targetTransform.ref();
    pullProgress_ = 0.0f;
    pullDuration_ = setFoodSpeed;
    pullStart_ = transform().position();
    // The pull's later steps come from the item's ticker, which rests while there is nothing to do.
    if (ticker_) ticker_->setEnabled(true);
    stepPull();
}

void Food::stepPull() {
    if (!(pullProgress_ <= 1.0f)) {
        endPull();
        return;
    }
    // A duration of 0 or less ends the pull in one step.
    pullProgress_ = pullDuration_ > 0.0f ? pullProgress_ + engine().time().deltaTime() / pullDuration_ : 2.0f;
    if (!pullTarget_) {  // the head was removed: the pull counts as complete
        endPull();
        return;
    }
    const glm::vec3 end = pullTarget_->transform().position() - kBelow;
    transform().setPosition(glm::mix(pullStart_, end, std::clamp(pullProgress_, 0.0f, 1.0f)));
}

void Food::endPull() {
    stopPull();
    beingEat = false;
    if (!FoodManager::instance) {
        engine::log::error("Food {}: eaten with no food manager in the scene; it stays where it is",
                           gameObject().name());
        return;
    }
    destroyThis();
}

void Food::stopPull() {
    pulling_ = false;
    pullTarget_.reset();
}

Snake* Food::boostedSnake() {
    Snake* snake = objMain ? objMain->transform().root().gameObject().getComponent<Snake>() : nullptr;
    snakeObj = engine::Ref<Snake>::to(snake);
    return snake;
}

void Food::increaseSpeed() {
    Snake* snake = boostedSnake();
    if (!snake) return;
    snake->speed = kFastSpeed;
    snake->normalizeSpeed();
    snake->glowCheck = true;
}

void Food::decreaseSpeed() {
    Snake* snake = boostedSnake();
    if (!snake) return;
    snake->speed = kSlowSpeed;
    snake->normalizeSpeed();
}

void Food::mainZoomingFunction() { zoomOut(); }

void Food::defendingOn() {
    Snake* snake = boostedSnake();
    if (!snake) return;
    snake->isDefending = false;
    snake->normalizeDefense();
}

void Food::magnetOn() {
    if (Snake* snake = boostedSnake()) snake->normalizeMagnet();
}

void Food::zoomOut() {
    CameraManager* cameraManager = camera ? camera->gameObject().getComponent<CameraManager>() : nullptr;
    if (!cameraManager) {
        engine::log::info("Food {}: no camera controller; the zoom-out booster does nothing", gameObject().name());
        return;
    }
    if (cameraManager->playerSnake) cameraManager->playerSnake->zoomControl = true;
    if (auto* animator = camera->gameObject().getComponent<engine::Animator>()) {
        animator->setBool("boosterEffect", true);
        animator->setBool("zoomOutBooster", true);
    }
}

void Food::zoomOutReverse() {
    if (!camera) return;
    if (auto* animator = camera->gameObject().getComponent<engine::Animator>()) {
        animator->setBool("boosterEffect", false);
        animator->setBool("zoomOutBooster", false);
    }
}

void Food::produceBooster() {
    if (FoodManager::instance) FoodManager::instance->SpawnBooster(glm::vec3(0.0f), true);
}

void Food::destroyThis() {
    // No manager: the scene is being left and nothing is pooled any more.
    if (FoodManager::instance) FoodManager::instance->objectPoolTurnOff(gameObject());
}
