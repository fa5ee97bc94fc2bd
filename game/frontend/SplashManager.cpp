#include "game/frontend/SplashManager.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/frontend/LoadingPanelManger.h"
#include "game/progress/WornSkin.h"
#include "game/progress/saveLoadSystem.h"

#include <algorithm>
#include <cmath>

float SplashManager::clampedLoadingTime(float seconds) {
    // Not a number counts as the shortest splash: the menu must come whatever the scene data says.
    const float clamped = std::isnan(seconds) ? kMinLoadingTime : std::clamp(seconds, kMinLoadingTime, kMaxLoadingTime);
    if (clamped != seconds) {
        engine::log::error("SplashManager: loadingTime {} is outside [{}, {}]; {} is used", seconds, kMinLoadingTime,
                           kMaxLoadingTime, clamped);
    }
    return clamped;
}

void SplashManager::start() {
    loadingTime = clampedLoadingTime(loadingTime);
    startRoutine(loadingScreen());
}

engine::Routine SplashManager::loadingScreen() {
    splashAnimator->setFloat("Speed", 1.0f / loadingTime);
    co_await engine::seconds(loadingTime - 1.0f);
    loadingData();
    engine().scenes().loadScene(kHomeBuildIndex);
}

void SplashManager::loadingData() {
    // Without the records the menu still opens; it then shows (and later stores) what the records held.
    const engine::Ref<LoadingPanelManger>& holder = LoadingPanelManger::instance;
    if (!holder) {
        engine::log::error("SplashManager: no LoadingPanelManger in the scene; the progress records are not loaded");
        return;
    }
    saveLoadSystem::getData(engine().preferences(), *holder->coins, *holder->skin);
    WornSkin::settle(engine().preferences(), *holder->skin);
}

void SplashManager::expectLinks(engine::LinkList& links) const { links.expect("splashAnimator", splashAnimator); }
