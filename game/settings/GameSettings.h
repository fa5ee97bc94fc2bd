#pragma once
// The state that outlives a scene: the match mode, the leaderboard identifiers, the stored login flag, the
// music switch and the sound-effects switch. One while the application runs.
#include "game/settings/BackSoundManipulate.h"
#include "game/settings/GenericSingletonClass.h"
#include "game/settings/SoundsManager.h"

#include <memory>
#include <string>

class GameSettings : public GenericSingletonClass<GameSettings> {
public:
    // The mode of the next or current match: false endless, true timed.
    bool timeMode = false;
    // Leaderboard identifiers (deployment settings, filled by the scene data).
    std::string leadeboardEndless;
    std::string leadeboardTimed;
    // Copies of the preferences "hiScore" and "LoggedIn", taken on the first frame.
    int hiScore = 0;
    int isLoggedIn = 0;
    std::shared_ptr<SoundsManager> scriptableSoundsObj;
    engine::Ref<BackSoundManipulate> backSoundobj;

    // Takes the stored copies and applies the stored sound-effects switch.
    void start() override;

    // The stored "MusicOn": 1 when the music is switched off, 0 (or absent) when it is on.
    int IsEnabledSound();
    void SetSoundEnabled(int enabled);
    void SetSoundVolume(bool lower);
    // The stored "EffectsMuted": 1 when the sound effects are switched off, 0 (or absent) when they are on.
    int IsEffectsMuted();
    // Stores "EffectsMuted" and silences (1) or restores (0) every sound effect; the music is left alone.
    void SetEffectsMuted(int muted);
    int IsLoggedIn();
    void SetLoggedIn(int loggedIn);
};
