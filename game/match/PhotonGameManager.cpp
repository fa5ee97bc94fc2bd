#include "game/match/PhotonGameManager.h"

#include "engine/core/Log.h"
#include "game/arena/Snake.h"

engine::Ref<PhotonGameManager> PhotonGameManager::Instance;

void PhotonGameManager::start() { Instance = engine::Ref<PhotonGameManager>::to(this); }

void PhotonGameManager::OnGameOver_Event() {
    const int points = Snake::player.get() ? Snake::player->points : 0;
    engine::log::info("Game over with {} points", points);
}
