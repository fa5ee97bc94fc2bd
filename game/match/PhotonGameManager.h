#pragma once
// The match manager. What is here is what the snakes need: the timed-mode clock value and the game-over entry
// point. The HUD, the game-over screen, the respawn and leaving the match come with the match manager's own work.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PhotonGameManager : public engine::Behaviour {
public:
    // The match manager that ran its first frame last.
    static engine::Ref<PhotonGameManager> Instance;

    // Minutes left on the timed-mode clock; negative once the time is up (0 outside timed mode).
    float gameTimeCheck = 0.0f;

    void start() override;

    // The player's snake has faded out: opens the game-over screen.
    void OnGameOver_Event();
};
