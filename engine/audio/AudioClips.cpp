/*
 * Keeps clips by name, each made once and then updated in place, so pointers handed out stay good
 * when samples are replaced. Samples still being made wait in a second map as futures; load()
 * moves them through add() on first use, and finishPending() repeats that until none are left.
 */
#include "engine/audio/AudioClips.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* problemWith(const PcmBuffer& pcm) {
    if (pcm.sampleRate <= 0) return "its sample rate is not positive";
    if (pcm.channels != 1 && pcm.channels != 2) return "it is neither mono nor stereo";
    // Checked after the channel count, which rules out a zero divisor; five samples in stereo fail
    // here.
    if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) return "its samples do not fill whole frames";
    return nullptr;
}
}  // namespace

const AudioClip* AudioClips::add(std::string name, PcmBuffer pcm) {
    if (const char* problem = problemWith(pcm)) {
        log::error("audio clip \"{}\" cannot be played: {}", name, problem);
        return nullptr;
    }
    AudioClip* clip = nullptr;
    if (auto it = byName_.find(name); it != byName_.end()) {
        clip = it->second;
        ++clip->revision;
    } else {
        auto created = std::make_unique<AudioClip>();
        created->name = name;
        // The id is the index in clips_, which byId() relies on; clips are not removed, so it
        // stays right.
        created->id = static_cast<int>(clips_.size());
        clip = created.get();
        clips_.push_back(std::move(created));
        byName_.emplace(std::move(name), clip);
    }
    clip->lengthSeconds = static_cast<float>(pcm.seconds());
    clip->pcm = std::move(pcm);
    return clip;
}

void AudioClips::addPending(std::string name, std::future<PcmBuffer> samples) {
    if (!samples.valid()) {
        log::error("audio clip \"{}\": no samples are being made; the clip is left out", name);
        return;
    }
    pending_.insert_or_assign(std::move(name), std::move(samples));
}

void AudioClips::finishPending() {
    while (!pending_.empty()) load(std::string(pending_.begin()->first));
}

const AudioClip* AudioClips::load(std::string_view name) {
    // A copy: the name may be the key of the pending entry erased below (finishPending passes it).
    const std::string key(name);
    if (auto waiting = pending_.find(key); waiting != pending_.end()) {
        // Taken out first: add() may log, and nothing must find the entry half done.
        std::future<PcmBuffer> samples = std::move(waiting->second);
        pending_.erase(waiting);
        // get() waits for the samples. If add() refuses them, the look-up below still finds an
        // earlier clip of that name, or nothing.
        add(key, samples.get());
    }
    auto it = byName_.find(key);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
