/*
 * Keeps the player's switches in the preferences and passes changes on to the sound: effects go
 * straight to the audio system's Effects group, music goes through a shared flag and then the
 * music keeper. The on/off setters store first, so the choice is kept even when the music links
 * are absent. The getters read the preferences afresh, not the fields filled by start().
 */
#include "game/settings/GameSettings.h"

#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

void GameSettings::start() {
    hiScore = engine().preferences().getInt("hiScore");
    isLoggedIn = engine().preferences().getInt("LoggedIn");
    engine().audio().setGroupMuted(engine::AudioSource::Group::Effects, IsEffectsMuted() != 0);
}

int GameSettings::IsEffectsMuted() { return engine().preferences().getInt("EffectsMuted"); }

void GameSettings::SetEffectsMuted(int muted) {
    engine().preferences().setInt("EffectsMuted", muted);
    engine().audio().setGroupMuted(engine::AudioSource::Group::Effects, muted != 0);
}

int GameSettings::IsEnabledSound() { return engine().preferences().getInt("MusicOn"); }

void GameSettings::SetSoundEnabled(int enabled) {
    engine().preferences().setInt("MusicOn", enabled);
    // A settings object made on demand has no sound links; the stored choice still counts from the next time.
    if (!scriptableSoundsObj) {
        engine::log::error("GameSettings: no music flag linked; \"MusicOn\" stored, music left as it is");
        return;
    }
    // The stored value is inverted: 1 makes the flag false, 0 makes it true. Set it before
    // checkManipulation(), which plays or pauses by the flag in the keeper's own SoundsManager
    // link.
    scriptableSoundsObj->backAudioPlaying = IsEnabledSound() == 0;
    if (!backSoundobj) {
        engine::log::error("GameSettings: no music keeper linked; the music flag is set but not applied");
        return;
    }
    backSoundobj->checkManipulation();
}

void GameSettings::SetSoundVolume(bool lower) {
    if (!backSoundobj) {
        engine::log::error("GameSettings: no music keeper linked; volume left as it is");
        return;
    }
    if (lower) {
        backSoundobj->volumeDown();
    } else {
        backSoundobj->volumeUp();
    }
}

int GameSettings::IsLoggedIn() { return engine().preferences().getInt("LoggedIn"); }

void GameSettings::SetLoggedIn(int loggedIn) { engine().preferences().setInt("LoggedIn", loggedIn); }
