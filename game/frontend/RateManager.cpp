/*
 * awake publishes this object through the static reference; rateGame picks the address anew at
 * each press.
 */
#include "game/frontend/RateManager.h"

#include "engine/core/Engine.h"
#include "engine/services/Platform.h"

void RateManager::awake() { instance = engine::Ref<RateManager>::to(this); }

void RateManager::rateGame() {
    engine().platform().openUrl(androidAppStoreUrl.empty() ? engine().deployment().gameStorePage : androidAppStoreUrl);
}
