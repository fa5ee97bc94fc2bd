#pragma once
// A countdown panel: the five-second respawn offer of the game-over screen, or a booster's timer panel on the
// HUD. Each time the panel becomes active its animation is stretched over loadingTime seconds ("speed" = 1 /
// loadingTime) and the count starts at 5; the respawn offer shows the number each second. When loadingTime is up
// the respawn offer closes, whichever panel's time it was. Deactivating the panel stops both routines.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class timerAnimationManager : public engine::Behaviour {
public:
    // The panel's animator, usually on the panel itself: held weakly like panel.
    engine::Ref<engine::Animator> timerAnimator;
    // Seconds, designer range [1, 10].
    float loadingTime = 5.0f;
    // The number the countdown shows; 5 on every enable.
    int loadingTimeInt = 5;
    engine::Ref<engine::Text> timerGameOver;
    bool isBoosterTimer = false;
    // The booster panel that turnOffPanel hides: usually this panel itself.
    engine::Ref<engine::GameObject> panel;

    void onEnable() override;
    void expectLinks(engine::LinkList& links) const override;

    // Hides the booster panel (booster timers only); the panel's animation calls it at its end.
    void turnOffPanel();

private:
    engine::Routine loadingScreen();
    engine::Routine loadingTimer();
};
