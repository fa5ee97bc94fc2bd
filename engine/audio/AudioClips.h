#pragma once
// The audio clip registry: sounds by name, like the sprite registry. Handles stay valid for the engine's life.
#include "engine/audio/AudioClip.h"

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClips {
public:
    // Registers a clip, or replaces the samples of the clip with this name (same handle). Samples that cannot
    // be played (no rate, not mono or stereo, a sample count that does not fill whole frames) give nullptr and
    // an error line, and leave any clip of that name as it was.
    const AudioClip* add(std::string name, PcmBuffer pcm);
    // A clip whose samples are still being made (on another thread, or at the first look-up for a deferred
    // future): registered under its name by the first load() of that name, which waits for the samples.
    void addPending(std::string name, std::future<PcmBuffer> samples);
    // The clip with this name, or nullptr when there is none. A pending clip of that name is finished first.
    const AudioClip* load(std::string_view name);
    // Finishes every pending clip now.
    void finishPending();
    std::size_t count() const { return clips_.size(); }
    const AudioClip& byId(int id) const { return *clips_.at(static_cast<std::size_t>(id)); }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, AudioClip*> byName_;
    std::unordered_map<std::string, std::future<PcmBuffer>> pending_;
};

}  // namespace engine
