#pragma once
// The null twin of the mixer: plays nothing and remembers what it was told, so headless runs behave like
// windowed ones and tests can see what would be heard.
#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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
    std::size_t soundingCount() const { return soundingCount_; }

private:
    // By voice (the mixer's slots, a few and reused): a sound starting in the middle of a match allocates
    // nothing once its slot has been used.
    std::vector<VoiceState> voices_;
    std::vector<std::uint8_t> sounding_;
    std::vector<unsigned> starts_;
    std::size_t soundingCount_ = 0;
};

}  // namespace engine
