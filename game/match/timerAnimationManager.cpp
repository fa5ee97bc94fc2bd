#include "game/match/timerAnimationManager.h"

#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/match/PhotonGameManager.h"

#include <string>

void timerAnimationManager::onEnable() {
    loadingTimeInt = 5;
    startRoutine(loadingScreen());
    startRoutine(loadingTimer());
}

engine::Routine timerAnimationManager::loadingScreen() {
    const float speed = 1.0f / loadingTime;
    timerAnimator->setFloat("speed", speed);
    co_await engine::seconds(loadingTime);
    engine::log::info("closing panel");
    // Every countdown closes the respawn offer when its time is up, booster timers included.
    if (PhotonGameManager::Instance) PhotonGameManager::Instance->timerGameOverPanel->setActive(false);
}

engine::Routine timerAnimationManager::loadingTimer() {
    if (!isBoosterTimer) timerGameOver->text = std::to_string(loadingTimeInt);
    co_await engine::seconds(1.0);
    loadingTimeInt -= 1;
    // Each step starts the next as a fresh routine.
    if (loadingTimeInt >= 1) startRoutine(loadingTimer());
}

void timerAnimationManager::turnOffPanel() {
    if (isBoosterTimer) panel->setActive(false);
}

void timerAnimationManager::expectLinks(engine::LinkList& links) const {
    links.expect("timerAnimator", timerAnimator);
    // The respawn offer shows its count; a booster's panel hides itself at its end.
    if (isBoosterTimer) {
        links.expect("panel", panel);
    } else {
        links.expect("timerGameOver", timerGameOver);
    }
}
