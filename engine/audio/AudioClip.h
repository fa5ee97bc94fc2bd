#pragma once
// A sound made at start-up: its samples and its length. AudioSource plays it; the registry (AudioClips) owns it.
#include "engine/audio/PcmBuffer.h"

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    int id = -1;
    float lengthSeconds = 0.0f;
    PcmBuffer pcm;
    // Goes up each time the registry replaces the samples, so a mixer knows its converted copy is stale.
    unsigned revision = 0;
};

}  // namespace engine
