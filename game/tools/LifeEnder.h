#pragma once
// A debugging aid for screenshots and demos (--end-life-at): at a given scene time the player's snake is put just
// outside the arena, so its life ends there as any life that leaves the arena does, and the game-over screen
// follows. It acts once, in the scene it was made in.
#include "engine/core/Behaviour.h"

class LifeEnder : public engine::Behaviour {
public:
    double atSceneSeconds = 10.0;

    void update() override;
    // Not yet done: the life it is to end is still to come.
    bool willAct() const { return !done_; }

private:
    bool done_ = false;
};
