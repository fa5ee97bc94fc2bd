#pragma once
// The background-music keeper: plays the menu track in "Home" (build index 1) and the match track in "GameScene"
// (build index 2), follows the music switch, and survives scene changes. Later copies remove themselves.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/settings/SoundsManager.h"

#include <array>
#include <memory>

class BackSoundManipulate : public engine::Behaviour {
public:
    // The first music keeper created; cleared when its object is removed.
    static inline engine::Ref<BackSoundManipulate> instance;

    std::shared_ptr<SoundsManager> soundManage;
    // [0] the menu track, [1] the match track; sources on children of the keeper, so they survive with it.
    std::array<engine::Ref<engine::AudioSource>, 2> backAudioArray;
    // The track of the current scene.
    engine::Ref<engine::AudioSource> backAudio;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void expectLinks(engine::LinkList& links) const override;

    // Picks the current scene's track and plays it, whatever the music flag says.
    void checkAudioToPlayInScene();
    // Plays or pauses the track as the music flag says.
    void checkManipulation();
    // The names are the other way round from what they do: volumeUp sets the low volume (0.1), volumeDown the
    // full one (1.0). The callers rely on these values.
    void volumeUp();
    void volumeDown();

    void OnSceneLoaded(const engine::SceneInfo& scene);
    void OnSceneUnloaded(const engine::SceneInfo& scene);

private:
    engine::Subscription sceneLoaded_;
    engine::Subscription sceneUnloaded_;
};
