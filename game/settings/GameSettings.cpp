#include "game/settings/GameSettings.h"

engine::Ref<GameSettings> GameSettings::Instance;

void GameSettings::awake() {
    if (!Instance) Instance = engine::Ref<GameSettings>::to(this);
}
