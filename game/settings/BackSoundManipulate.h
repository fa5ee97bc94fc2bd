#pragma once
// The background-music keeper. Only the two volume levels are here so far; the tracks, the music switch and the
// survival across scene changes come with the settings and music work.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BackSoundManipulate : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> backAudio;

    // Note the names: volumeUp gives the lower level and volumeDown the higher one.
    void volumeUp();
    void volumeDown();

    void onDestroy() override { backAudio.reset(); }
};
