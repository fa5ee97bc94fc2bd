#pragma once
// Sounds through SDL_mixer: one mixer channel per sounding voice, loops by the mixer itself. Each clip is
// converted once to the device's format and kept until its samples change or the device closes.
//
// The engine must be gone before SDL_Quit: closing the device goes through SDL.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the default sound device; nullptr and the reason in error when there is none to be had.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool isSilent() const override { return false; }
    void start(Voice voice, const AudioClip& clip, bool loop, float volume) override;
    void setPaused(Voice voice, bool paused) override;
    void setVolume(Voice voice, float volume) override;
    void stop(Voice voice) override;

    // What the mixer is doing with a voice (for tests): its channel or -1, whether that channel is playing
    // (paused counts as playing), paused, and at what volume (0 to 128).
    int channelOf(Voice voice) const;
    bool isSounding(Voice voice) const;
    bool isPaused(Voice voice) const;
    int volumeOf(Voice voice) const;

private:
    MixerAudioBackend() = default;
    struct Chunk {
        std::vector<std::uint8_t> data;  // device format; the mixer chunk points into it
        Mix_Chunk* chunk = nullptr;
        unsigned revision = 0;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);
    void freeChunk(Chunk& chunk);
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop, float volume);

    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int deviceChannels_ = 0;
    std::unordered_map<int, Chunk> chunks_;     // by clip id
    std::unordered_map<Voice, int> channelOf_;  // the channel a voice last started on
    std::vector<std::int64_t> ownerOf_;         // by channel: the voice that last started there, or -1
};

}  // namespace engine
