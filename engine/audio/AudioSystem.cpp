/*
 * Compares what each source asks for with what its voice was last told, and sends the backend the
 * differences. A source takes a slot in add() and gives it back in remove(); the slot number
 * doubles as the backend's voice id. update() runs sync() on every taken slot, which starts, ends,
 * pauses or rescales the sound and counts its time itself rather than asking the backend. Swapping
 * the backend replays the sounding voices from their stored settings.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Thirty frames of 1/60 s make the half second of a clip even though their sum in binary falls a hair short.
constexpr double kEndTolerance = 1e-9;
}  // namespace

// Starting silent means backend_ is set from the first call on, so no method has to test for null.
AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::openDevice() {
    if (!backend_->isSilent()) return true;
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(error);
    if (!mixer) {
        log::error("no sound: the audio device cannot be opened ({}); the game goes on silent", error);
        return false;
    }
    backend_ = std::move(mixer);
    restartAll();
    return true;
}

void AudioSystem::closeDevice() {
    if (backend_->isSilent()) return;
    backend_ = std::make_unique<SilentAudioBackend>();
    restartAll();
}

const SilentAudioBackend* AudioSystem::silentBackend() const {
    return dynamic_cast<const SilentAudioBackend*>(backend_.get());
}

void AudioSystem::restartAll() {
    // A new backend knows nothing: what was sounding starts again on it, from the beginning.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.source || !v.sounding) continue;
        const auto id = static_cast<AudioBackend::Voice>(i);
        backend_->start(id, *v.clip, v.loop, v.volume);
        if (v.paused) backend_->setPaused(id, true);
        v.source->time_ = 0.0;
    }
}

void AudioSystem::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::setGroupVolume(AudioSource::Group group, float volume) {
    groups_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::setAllPaused(bool paused) { allPaused_ = paused; }

float AudioSystem::finalVolume(const AudioSource& source) const {
    if (groupMuted(source.group)) return 0.0f;
    // A source at 0.5 in a group at 0.8 under a master of 0.5 plays at 0.2.
    return std::clamp(source.volume, 0.0f, 1.0f) * master_ * groupVolume(source.group);
}

AudioBackend::Voice AudioSystem::voiceOf(const AudioSource& source) const {
    return static_cast<AudioBackend::Voice>(source.slot_);
}

void AudioSystem::add(AudioSource& source) {
    // Freed slots are reused before the list grows; sources keep an index, since growing may move
    // the voices.
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.source; });
    if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
    *free = Voice{};
    free->source = &source;
    source.slot_ = static_cast<int>(free - voices_.begin());
    ++sourceCount_;
}

void AudioSystem::remove(AudioSource& source) {
    // A source without a slot has nothing to give back, so a second call does not lower the count
    // again.
    if (source.slot_ < 0) return;
    Voice& v = voices_[static_cast<std::size_t>(source.slot_)];
    if (v.sounding) backend_->stop(static_cast<AudioBackend::Voice>(source.slot_));
    v = Voice{};
    source.slot_ = -1;
    --sourceCount_;
}

void AudioSystem::update(double elapsedSeconds) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].source) sync(static_cast<AudioBackend::Voice>(i), voices_[i], elapsedSeconds);
    }
}

void AudioSystem::sync(AudioBackend::Voice id, Voice& v, double elapsed) {
    AudioSource& s = *v.source;
    if (!s.awake_ && s.isActiveAndEnabled()) {
        s.awake_ = true;
        // A count above 0 means play() was already called, perhaps with a stop() since, and that
        // choice stands.
        if (s.playOnAwake && s.playCount_ == 0) s.play();
    }
    if (s.playing_ && !s.isActiveAndEnabled()) s.stop();  // an inactive source does not sound

    const auto endVoice = [&] {
        backend_->stop(id);
        v.sounding = false;
        s.playing_ = false;
        s.paused_ = false;
        s.time_ = 0.0;
    };
    // A changed count restarts a clip that is already sounding; a playing source whose voice is
    // not sounding starts too. The return leaves this frame's elapsed time uncounted, as the sound
    // has just begun.
    if (s.playing_ && (s.playCount_ != v.playCount || !v.sounding)) {
        v.playCount = s.playCount_;
        v.clip = s.clip;
        v.clipRevision = s.clip->revision;
        v.loop = s.loop;
        v.volume = finalVolume(s);
        v.paused = s.paused_ || allPaused_;
        v.sounding = true;
        s.time_ = 0.0;
        backend_->start(id, *v.clip, v.loop, v.volume);
        if (v.paused) backend_->setPaused(id, true);
        return;
    }
    // A play() undone by stop() before this update is taken as seen and starts nothing.
    v.playCount = s.playCount_;
    if (!v.sounding) return;
    // The backend was given the old clip or samples, so a change to either ends the sound.
    if (!s.playing_ || s.clip != v.clip || s.clip->revision != v.clipRevision) {
        endVoice();
        return;
    }

    const bool paused = s.paused_ || allPaused_;
    if (paused != v.paused) {
        backend_->setPaused(id, paused);
        v.paused = paused;
    }
    const float volume = finalVolume(s);
    if (volume != v.volume) {
        backend_->setVolume(id, volume);
        v.volume = volume;
    }
    if (paused) return;
    s.time_ += elapsed;
    const double length = v.clip->lengthSeconds;
    if (v.loop && length > 0.0) {
        // With a length of 2, 1.9 plus 0.25 wraps to 0.15.
        s.time_ = std::fmod(s.time_, length);
    } else if (s.time_ + kEndTolerance >= length) {
        endVoice();  // a one-shot has run its length
    }
}

}  // namespace engine
