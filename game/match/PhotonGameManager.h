#pragma once
// The match manager of "GameScene". For now only what the advertisement manager calls is here; the match
// manager's own work (HUD, game over, respawn, scene loader) completes this class.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PhotonGameManager : public engine::Behaviour {
public:
    // The match manager that ran its first-frame hook last.
    static inline engine::Ref<PhotonGameManager> Instance;

    // Reloads the match scene with the score carried over (reward index 3 of a rewarded advertisement).
    void respawningPlayerSame();
};
