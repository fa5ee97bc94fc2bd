/*
 * Registers the source with the audio system and turns enabling and activation into play() and
 * stop(), which set flags for the next update.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::setEnabled(bool enabled) {
    const bool was = this->enabled();
    Component::setEnabled(enabled);
    if (was && !enabled) stop();
    // Before awake_ is set, the first play is left to AudioSystem::sync().
    if (!was && enabled && awake_ && playOnAwake && isActiveAndEnabled()) play();
}

void AudioSource::attached() { engine().audio().add(*this); }

void AudioSource::detached() { engine().audio().remove(*this); }

void AudioSource::activationChanged(bool active) {
    if (!active) {
        stop();
    } else if (awake_ && playOnAwake && enabled()) {
        play();
    }
}

}  // namespace engine
