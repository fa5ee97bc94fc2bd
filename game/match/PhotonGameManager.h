#pragma once
// The match manager of "GameScene". For now only what the snakes and the advertisement manager call is here; the
// match manager's own work (HUD, game over, respawn, scene loader) completes this class.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PhotonGameManager : public engine::Behaviour {
public:
    // The match manager that ran its first-frame hook last.
    static inline engine::Ref<PhotonGameManager> Instance;

    // Minutes left on the timed-mode clock; negative once the time is up (0 outside timed mode).
    float gameTimeCheck = 0.0f;

    // The HUD's booster panels, switched on by the boosters that have one (zoom-out, defence, magnet). Only the
    // references are here so far; the panels' countdowns come with the match manager's own work.
    engine::Ref<engine::GameObject> timerBoosterUI;
    engine::Ref<engine::GameObject> defenderBoosterUI;
    engine::Ref<engine::GameObject> magnetBoosterUI;

    void start() override;
    void onDestroy() override;

    // The player's snake has faded out: opens the game-over screen.
    void OnGameOver_Event();
    // Reloads the match scene with the score carried over (reward index 3 of a rewarded advertisement).
    void respawningPlayerSame();
};
