#pragma once
// The audio clip registry: sounds by name, like the sprite registry. Handles stay valid for the engine's life.
#include "engine/audio/AudioClip.h"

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
    // The clip with this name, or nullptr when there is none.
    const AudioClip* load(std::string_view name) const;
    std::size_t count() const { return clips_.size(); }
    const AudioClip& byId(int id) const { return *clips_.at(static_cast<std::size_t>(id)); }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, AudioClip*> byName_;
};

}  // namespace engine
