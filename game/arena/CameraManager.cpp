/*
 * Follows the player's head each late update and shares control of the zoom between the animator
 * and code. The flag controlLerpMotion says whose turn it is: Zoom clears it when it starts the
 * booster effect, and animeBoolState sets it, after which Zoom writes the size itself. start has
 * to run first, because it finds the camera and animator and records the base size.
 */
#include "game/arena/CameraManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"

#include <algorithm>

namespace {
// Meals within the match's opening seconds leave the camera to its opening animation.
constexpr double kOpeningSeconds = 4.0;
constexpr float kSizePerThickness = 5.0f;
}  // namespace

void CameraManager::start() {
    engine().time().setTargetFrameRate(60);
    cam = engine::Ref<engine::Camera>::to(gameObject().getComponent<engine::Camera>());
    if (cam) {
        startOrtographic = cam->orthographicSize;
    } else {
        engine::log::error("CameraManager on {}: no camera on this object; the zoom does nothing", gameObject().name());
    }
    cameraAnimeComp = engine::Ref<engine::Animator>::to(gameObject().getComponent<engine::Animator>());
}

void CameraManager::lateUpdate() {
    if (playerSnake) Follow();
}

void CameraManager::Follow() {
    if (!playerSnake->SnakeHead) return;
    const glm::vec3 head = playerSnake->SnakeHead->transform().position();
    const glm::vec3 position = transform().position();
    const glm::vec3 target(head.x, position.y, head.z);
    // At 60 frames a second this covers about a sixth of the remaining distance per frame. The
    // clamp keeps a frame longer than 0.1 seconds from overshooting the head.
    const float t = std::clamp(engine().time().deltaTime() * 10.0f, 0.0f, 1.0f);
    glm::vec3 moved = position + (target - position) * t;
    moved.y = position.y;  // the height never drifts, not even by rounding
    transform().setPosition(moved);
}

void CameraManager::Zoom() {
    if (engine().time().timeSinceLevelLoad() <= kOpeningSeconds) return;
    if (!playerSnake.get()) return;
    if (playerSnake->zoomControl) {
        if (cameraAnimeComp) cameraAnimeComp->setBool("boosterEffect", true);
        // Later meals leave the size alone until animeBoolState sets this again.
        controlLerpMotion = false;
        return;
    }
    if (cameraAnimeComp) cameraAnimeComp->setBool("boosterEffect", false);
    if (controlLerpMotion && cam) cam->orthographicSize = thicknessSize();
}

// A referenceScale of 2 adds 10 to the starting size.
float CameraManager::thicknessSize() const {
    const Snake* snake = playerSnake.get();
    return (snake ? snake->referenceScale * kSizePerThickness : 0.0f) + startOrtographic;
}

void CameraManager::AnimatorBool() {
    if (cameraAnimeComp) cameraAnimeComp->setBool("startState", false);
}

void CameraManager::orthoSizeSet() {
    engine::log::info("set");
    if (cam) cam->orthographicSize = 57.0f;
}

void CameraManager::animeBoolState() { controlLerpMotion = true; }

// The booster flags are cleared by caller 5 seconds after this, not at once.
void CameraManager::zoomOutReverse() { invoke(&CameraManager::caller, 5.0); }

void CameraManager::playerReferenceReassigned() {
    playerSnake = engine::Ref<Snake>::to(engine().world().findObjectOfType<Snake>());
}

void CameraManager::caller() {
    if (!cameraAnimeComp) return;
    cameraAnimeComp->setBool("boosterEffect", false);
    cameraAnimeComp->setBool("zoomOutBooster", false);
}
