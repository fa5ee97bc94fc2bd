#pragma once
// Plays a clip on its object. The state is kept in every mode; once per frame the audio system brings the
// mixer (or the silent backend) in line with it, so a headless run and a windowed one agree on what plays.
//
// A clip that is not looping stops by itself after its length (wall time: sounds go on while the game's
// time scale is 0). The loop flag is read when play() takes effect. Changing the clip stops the source.
// Deactivating the object or disabling the source stops it; playOnAwake plays it when it first becomes
// active (and again on every activation or enabling).
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    // Which volume setting besides the master volume scales this source.
    enum class Group { Effects, Music };

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    Group group = Group::Effects;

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
    // Seconds into the clip, as the audio system last counted.
    double time() const { return time_; }

    void setEnabled(bool enabled) override;

protected:
    void attached() override;
    void detached() override;
    void activationChanged(bool active) override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    bool paused_ = false;
    bool awake_ = false;  // seen active by the audio system, so playOnAwake has had its turn
    unsigned playCount_ = 0;
    double time_ = 0.0;
    int slot_ = -1;
};

}  // namespace engine
