#include "game/settings/BackSoundManipulate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

void BackSoundManipulate::awake() {
    if (!instance) {
        instance = engine::Ref<BackSoundManipulate>::to(this);
        // The player's stored choice holds from the first note of the run, not only once the settings screen
        // has been opened.
        soundManage->backAudioPlaying = engine().preferences().getInt("MusicOn") == 0;
    } else {
        engine().destroy(gameObject());
    }
    checkAudioToPlayInScene();
}

void BackSoundManipulate::start() {
    // A copy is on its way out (removed at the end of this frame): it takes no part in the scene events.
    if (instance.get() != this) return;
    engine().world().dontDestroyOnLoad(gameObject());
    checkManipulation();
    sceneLoaded_ = engine().scenes().sceneLoaded.subscribe([this](const engine::SceneInfo& s) { OnSceneLoaded(s); });
    sceneUnloaded_ = engine().scenes().sceneUnloaded.subscribe(
        [this](const engine::SceneInfo& s) { OnSceneUnloaded(s); });
}

void BackSoundManipulate::expectLinks(engine::LinkList& links) const {
    links.expect("soundManage", soundManage);
    links.expect("backAudioArray[0]", backAudioArray[0]);
    links.expect("backAudioArray[1]", backAudioArray[1]);
}

void BackSoundManipulate::onDestroy() {
    sceneLoaded_.reset();
    sceneUnloaded_.reset();
}

void BackSoundManipulate::checkAudioToPlayInScene() {
    const int buildIndex = engine().scenes().activeScene().buildIndex;
    if (buildIndex == 1) backAudio = backAudioArray[0];
    if (buildIndex == 2) backAudio = backAudioArray[1];
    if (!backAudio) {
        engine::log::error("BackSoundManipulate: no music track for scene {}", buildIndex);
        return;
    }
    // Every scene's track follows the music switch: switched off, it stays silent after a scene change too.
    if (!soundManage->backAudioPlaying) {
        backAudio->pause();
        return;
    }
    backAudio->play();
}

void BackSoundManipulate::checkManipulation() {
    if (!backAudio) {
        engine::log::error("BackSoundManipulate: no music track to switch");
        return;
    }
    if (soundManage->backAudioPlaying) {
        backAudio->play();
    } else {
        backAudio->pause();
    }
}

void BackSoundManipulate::volumeUp() {
    if (backAudio) {
        backAudio->volume = 0.1f;
    } else {
        engine::log::error("BackSoundManipulate: no music track for a volume change");
    }
}

void BackSoundManipulate::volumeDown() {
    if (backAudio) {
        backAudio->volume = 1.0f;
    } else {
        engine::log::error("BackSoundManipulate: no music track for a volume change");
    }
}

void BackSoundManipulate::OnSceneLoaded(const engine::SceneInfo& /*scene*/) { checkAudioToPlayInScene(); }

void BackSoundManipulate::OnSceneUnloaded(const engine::SceneInfo& /*scene*/) {
    if (backAudio) backAudio->pause();
}
