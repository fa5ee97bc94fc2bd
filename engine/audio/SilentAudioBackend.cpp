#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::start(Voice voice, const AudioClip& clip, bool loop, float volume) {
    voices_[voice] = VoiceState{&clip, loop, volume, false, ++starts_[voice]};
}

void SilentAudioBackend::setPaused(Voice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::setVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::stop(Voice voice) { voices_.erase(voice); }

const SilentAudioBackend::VoiceState* SilentAudioBackend::voice(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
