#pragma once
// Plays a clip on its object. The state is kept in every mode; the mixer (or the silent backend) follows it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void play() {
        playing_ = clip != nullptr;
        paused_ = false;
        ++playCount_;
    }
    void pause() {
        if (playing_) paused_ = true;
    }
    void unPause() { paused_ = false; }
    void stop() {
        playing_ = false;
        paused_ = false;
    }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // How many times play() was called: lets a backend start a clip again that is already playing.
    unsigned playCount() const { return playCount_; }

private:
    bool playing_ = false;
    bool paused_ = false;
    unsigned playCount_ = 0;
};

}  // namespace engine
