#include "game/match/PhotonGameManager.h"

#include "engine/core/Log.h"

// To be completed by the match manager's work: store the hand-over values and reload the scene.
void PhotonGameManager::respawningPlayerSame() { engine::log::info("respawningPlayerSame: not built yet"); }
