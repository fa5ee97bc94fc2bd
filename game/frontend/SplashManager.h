#pragma once
// The splash scene's controller: plays the splash animation stretched over loadingTime seconds, loads the
// progress records from the preferences store through the LoadingPanelManger of the scene, and replaces the
// splash with the menu scene "Home" (build index 1).
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SplashManager : public engine::Behaviour {
public:
    static constexpr float kMinLoadingTime = 1.0f;
    static constexpr float kMaxLoadingTime = 20.0f;
    static constexpr int kHomeBuildIndex = 1;

    // Scene data: the splash animation, with a float parameter "Speed" (1 plays it as authored).
    engine::Ref<engine::Animator> splashAnimator;
    // The length of the splash in seconds, from 1 to 20; the animation is authored for one second.
    float loadingTime = 1.0f;

    void start() override;
    void expectLinks(engine::LinkList& links) const override;

    // The progress records from the preferences store into the holder's records.
    void loadingData();

    // loadingTime brought into [1, 20] as the editor would have it (a value outside is logged).
    static float clampedLoadingTime(float seconds);

private:
    engine::Routine loadingScreen();
};
