#pragma once
// The null twin of the mixer: plays nothing and remembers what it was told, so headless runs behave like
// windowed ones and tests can see what would be heard.
#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct VoiceState {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 0.0f;
        bool paused = false;
        unsigned starts = 0;
    };

    bool isSilent() const override { return true; }
    void start(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void setPaused(Voice voice, bool paused) override;
    void setVolume(Voice voice, float volume) override;
    void stop(Voice voice) override;

    // The voice's sound, or nullptr when it is not sounding (never started, stopped or finished).
    const VoiceState* voice(Voice voice) const;
    std::size_t soundingCount() const { return voices_.size(); }

private:
    std::map<Voice, VoiceState> voices_;
    std::map<Voice, unsigned> starts_;
};

}  // namespace engine
