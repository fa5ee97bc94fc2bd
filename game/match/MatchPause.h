#pragma once
// Pausing the match: Escape, P or a controller's Start (the input button "Pause") puts up the pause screen and
// game time stands still (the snakes, the clock and every countdown stop) until the player resumes, or leaves
// the match from there. The platform's pause request (the window lost its focus, the controller went away)
// pauses too, so the match waits behind the pause screen when the player comes back. Not while a full-screen
// advertisement is up or the scene loader runs: those already hold the game.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MatchPause : public engine::Behaviour {
public:
    // The pause screen (scene data), hidden while playing.
    engine::Ref<engine::GameObject> overlay;

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void expectLinks(engine::LinkList& links) const override;

    bool paused() const { return paused_; }
    void pause();
    void resume();
    // The pause screen's leave button: the match ends as through the game-over screen's leave button (the life
    // so far is recorded, its best score stored and reported as a game over does), and "Home" opens.
    void leave();

private:
    bool mayPause() const;

    engine::Subscription pauseRequest_;
    bool paused_ = false;
    bool adWasUp_ = false;
};
