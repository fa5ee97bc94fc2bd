#pragma once
// The state that outlives a scene: the match mode, the leaderboard identifiers, the stored login flag and the
// music switch. One while the application runs.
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

    void start() override;

    // The stored "MusicOn": 1 when the music is switched off, 0 (or absent) when it is on.
    int IsEnabledSound();
    void SetSoundEnabled(int enabled);
    void SetSoundVolume(bool lower);
    int IsLoggedIn();
    void SetLoggedIn(int loggedIn);
};
