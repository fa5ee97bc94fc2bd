#pragma once
// The settings singleton that outlives scenes. Only the music keeper reference is here so far; the match mode,
// the leaderboard identifiers, the login and music flags and the singleton base come with the settings work.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/settings/BackSoundManipulate.h"

class GameSettings : public engine::Behaviour {
public:
    static engine::Ref<GameSettings> Instance;

    engine::Ref<BackSoundManipulate> backSoundobj;

    void awake() override;
    void onDestroy() override { backSoundobj.reset(); }
};
