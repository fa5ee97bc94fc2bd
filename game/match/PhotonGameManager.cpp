#include "game/match/PhotonGameManager.h"

#include "engine/core/Log.h"
#include "game/arena/Snake.h"

void PhotonGameManager::start() { Instance = engine::Ref<PhotonGameManager>::to(this); }

void PhotonGameManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void PhotonGameManager::OnGameOver_Event() {
    const int points = Snake::player.get() ? Snake::player->points : 0;
    engine::log::info("Game over with {} points", points);
}

// To be completed by the match manager's work: store the hand-over values and reload the scene.
void PhotonGameManager::respawningPlayerSame() { engine::log::info("respawningPlayerSame: not built yet"); }
