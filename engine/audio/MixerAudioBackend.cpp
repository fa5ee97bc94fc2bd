/*
 * Plays voices through SDL_mixer, converting each clip to the device's format on first use. A
 * start runs from chunkFor, which supplies the converted samples, to playOnFreeChannel, which
 * picks a channel; start then records the pairing in ownerOf_ and channelOf_. The two tables
 * mirror each other and must change together. Later calls look the voice up through channelOf and
 * do nothing, or report nothing, when it has no channel.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Clamps before scaling, so out-of-range input cannot leave the mixer's 0 to 128: 0.5 gives 64,
// 0.3 gives 38 (38.4 rounded), and 1.5 gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // SDL counts subsystem initialisations, so the one made above must be undone on this path
        // too.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Reads back what the device really runs at, because chunkFor converts to these values and not
    // to the ones requested above.
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->deviceChannels_);
    Mix_AllocateChannels(kInitialChannels);
    backend->ownerOf_.assign(kInitialChannels, -1);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback ends before any sample memory is released, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) freeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::freeChunk(Chunk& chunk) {
    if (!chunk.chunk) return;
    // Channels still holding this chunk are halted first, since the mixer reads straight from
    // chunk.data. A clip whose revision changes while it plays is therefore cut off.
    for (int channel = 0; channel < static_cast<int>(ownerOf_.size()); ++channel) {
        if (Mix_GetChunk(channel) == chunk.chunk) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(chunk.chunk);  // made by Mix_QuickLoad_RAW: frees the header, not our data
    chunk.chunk = nullptr;
    chunk.data.clear();
}

Mix_Chunk* MixerAudioBackend::chunkFor(const AudioClip& clip) {
    // Creates an empty entry for a clip seen for the first time. References into an unordered_map
    // survive rehashing, so this one stays valid.
    Chunk& chunk = chunks_[clip.id];
    if (chunk.chunk && chunk.revision == clip.revision) return chunk.chunk;
    freeChunk(chunk);
    chunk.revision = clip.revision;
    if (clip.pcm.samples.empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.pcm.channels), clip.pcm.sampleRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        log::error("audio clip \"{}\" cannot be converted for the sound device: {}", clip.name, SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = clip.pcm.samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place and may need len_mult times the input size on the way, so 1000 bytes
    // with a len_mult of 4 need a 4000-byte buffer.
    chunk.data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(chunk.data.data(), clip.pcm.samples.data(), bytes);
    cvt.buf = chunk.data.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::error("audio clip \"{}\" cannot be converted for the sound device: {}", clip.name, SDL_GetError());
        chunk.data.clear();
        return nullptr;
    }
    // Trims the working space so that the chunk's length covers only converted sound. The pointer
    // is handed to the mixer after this, and the vector must not reallocate while the chunk
    // exists.
    chunk.data.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    chunk.chunk = Mix_QuickLoad_RAW(chunk.data.data(), static_cast<Uint32>(chunk.data.size()));
    if (!chunk.chunk) {
        log::error("audio clip \"{}\" cannot be handed to the mixer: {}", clip.name, Mix_GetError());
        chunk.data.clear();
    }
    return chunk.chunk;
}

int MixerAudioBackend::playOnFreeChannel(Mix_Chunk* chunk, bool loop, float volume) {
    int channel = -1;
    for (int c = 0; c < static_cast<int>(ownerOf_.size()) && channel < 0; ++c) {
        if (!Mix_Playing(c)) channel = c;  // a paused channel counts as playing: it stays its voice's
    }
    if (channel < 0 && static_cast<int>(ownerOf_.size()) < kMaxChannels) {
        // Every channel is busy: make more.
        channel = static_cast<int>(ownerOf_.size());
        // Doubles the pool from 32 through 64 and 128 to 256. The first new channel has the old
        // size as its index, so growing from 32 plays on channel 32.
        const int more = std::min(kMaxChannels, channel * 2);
        Mix_AllocateChannels(more);
        ownerOf_.resize(static_cast<std::size_t>(more), -1);
    }
    if (channel < 0) return -1;
    // Volume first, so the first samples already have it.
    Mix_Volume(channel, mixerVolume(volume));
    // A loop count of -1 repeats until halted, while 0 plays the clip once.
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioBackend::start(Voice voice, const AudioClip& clip, bool loop, float volume) {
    // Stopping first frees the voice's own channel for reuse, and leaves the voice silent if the
    // new clip yields no chunk.
    stop(voice);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const int channel = playOnFreeChannel(chunk, loop, volume);
    if (channel < 0) {
        log::error("audio clip \"{}\" cannot be played: {}", clip.name,
                   static_cast<int>(ownerOf_.size()) >= kMaxChannels ? "every mixer channel is busy" : Mix_GetError());
        return;
    }
    // A sound that ended by itself leaves its voice in both tables. That stale voice is dropped
    // here; otherwise its later stop or setVolume would act on the new sound.
    if (ownerOf_[channel] >= 0) channelOf_.erase(static_cast<Voice>(ownerOf_[channel]));
    ownerOf_[channel] = voice;
    channelOf_[voice] = channel;
}

int MixerAudioBackend::channelOf(Voice voice) const {
    auto it = channelOf_.find(voice);
    return it == channelOf_.end() ? -1 : it->second;
}

bool MixerAudioBackend::isSounding(Voice voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool MixerAudioBackend::isPaused(Voice voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

int MixerAudioBackend::volumeOf(Voice voice) const {
    const int channel = channelOf(voice);
    // A volume of -1 asks the mixer for the current value without changing it.
    return channel < 0 ? 0 : Mix_Volume(channel, -1);
}

void MixerAudioBackend::setPaused(Voice voice, bool paused) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerAudioBackend::setVolume(Voice voice, float volume) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudioBackend::stop(Voice voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    ownerOf_[channel] = -1;
    channelOf_.erase(voice);
}

}  // namespace engine
