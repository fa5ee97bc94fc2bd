#pragma once
// What plays the sounds: the SDL_mixer backend, or the silent one when headless, muted or without a device.
// AudioSystem keeps every source's state and tells the backend only what changed; a voice is one source's
// sound (starting a voice again replaces what it played).
#include <cstdint>

namespace engine {

struct AudioClip;

class AudioBackend {
public:
    using Voice = std::uint32_t;

    virtual ~AudioBackend() = default;
    virtual bool isSilent() const = 0;

    // volume is the final one, 0 to 1 (the source's volume times the master volume).
    virtual void start(Voice voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void setPaused(Voice voice, bool paused) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void stop(Voice voice) = 0;
};

}  // namespace engine
