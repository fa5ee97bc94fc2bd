#pragma once
// Keeps every live AudioSource's sound in line with its state, once per frame (the engine calls update() at
// the end of the frame), through a backend: the SDL_mixer one once openDevice() succeeded, the silent one
// otherwise. The volumes of the settings file scale the sources: master for all, and music or effects by the
// source's group.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

namespace engine {

class SilentAudioBackend;

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the sound device through SDL_mixer. Without one: a single error line, and the game goes on with the
    // silent backend. Headless runs and --mute never call it.
    bool openDevice();
    // Back to the silent backend (what is playing goes on there, from the same state).
    void closeDevice();
    bool isSilent() const { return backend_->isSilent(); }
    AudioBackend& backend() { return *backend_; }
    // Only while silent: what the silent backend was told (tests).
    const SilentAudioBackend* silentBackend() const;

    // Each 0 to 1 (values beyond are clamped).
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void setGroupVolume(AudioSource::Group group, float volume);
    float groupVolume(AudioSource::Group group) const { return groups_[static_cast<int>(group)]; }
    // A switch of the player's on top of the volume: a muted group is silent, its volume kept for when it is not.
    void setGroupMuted(AudioSource::Group group, bool muted) { muted_[static_cast<int>(group)] = muted; }
    bool groupMuted(AudioSource::Group group) const { return muted_[static_cast<int>(group)]; }
    // Holds every sound where it is (the window lost focus) without touching the sources' own state.
    void setAllPaused(bool paused);
    bool allPaused() const { return allPaused_; }

    // One frame of elapsed wall time: starts, pauses, resumes, stops and ends sounds as the sources say.
    void update(double elapsedSeconds);

    // The backend voice of a source (tests look it up in the silent backend).
    AudioBackend::Voice voiceOf(const AudioSource& source) const;
    std::size_t sourceCount() const { return sourceCount_; }

    // --- called by AudioSource as it joins and leaves its object ---
    void add(AudioSource& source);
    void remove(AudioSource& source);

private:
    struct Voice {
        AudioSource* source = nullptr;
        unsigned playCount = 0;
        const AudioClip* clip = nullptr;
        unsigned clipRevision = 0;
        float volume = 0.0f;
        bool sounding = false;  // started on the backend and not stopped since
        bool paused = false;
        bool loop = false;
    };
    void sync(AudioBackend::Voice id, Voice& voice, double elapsed);
    void restartAll();
    float finalVolume(const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;  // by slot; source == nullptr where free
    std::size_t sourceCount_ = 0;
    float master_ = 1.0f;
    float groups_[2] = {1.0f, 1.0f};
    bool muted_[2] = {false, false};
    bool allPaused_ = false;
};

}  // namespace engine
