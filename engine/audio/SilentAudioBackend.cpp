/*
 * Keeps the state of each voice in arrays indexed by the voice number, which start grows together.
 * The other methods ignore a voice that is out of range or not sounding.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::start(Voice voice, const AudioClip& clip, bool loop, float volume) {
    const auto v = static_cast<std::size_t>(voice);
    if (v >= voices_.size()) {
        voices_.resize(v + 1);
        sounding_.resize(v + 1, 0);
        starts_.resize(v + 1, 0);
    }
    // Restarting a sounding voice must not count it twice.
    if (!sounding_[v]) ++soundingCount_;
    sounding_[v] = 1;
    // The whole state is replaced, which also clears a pause. The count lives in starts_, so two
    // starts of a new voice give 1, then 2.
    voices_[v] = VoiceState{&clip, loop, volume, false, ++starts_[v]};
}

void SilentAudioBackend::setPaused(Voice voice, bool paused) {
    const auto v = static_cast<std::size_t>(voice);
    if (v < voices_.size() && sounding_[v]) voices_[v].paused = paused;
}

void SilentAudioBackend::setVolume(Voice voice, float volume) {
    const auto v = static_cast<std::size_t>(voice);
    if (v < voices_.size() && sounding_[v]) voices_[v].volume = volume;
}

void SilentAudioBackend::stop(Voice voice) {
    const auto v = static_cast<std::size_t>(voice);
    if (v >= voices_.size() || !sounding_[v]) return;
    sounding_[v] = 0;
    --soundingCount_;
}

const SilentAudioBackend::VoiceState* SilentAudioBackend::voice(Voice voice) const {
    const auto v = static_cast<std::size_t>(voice);
    return v < voices_.size() && sounding_[v] ? &voices_[v] : nullptr;
}

}  // namespace engine
