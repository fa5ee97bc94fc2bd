/*
 * Keeps the state of keys from SDL events and writes it as axes and buttons at each sample.
 * Steering and sprint follow the key map, while the UI and pause keys are fixed. A key counts as
 * held while it is down or if it was tapped since the last sample, so even a very short press
 * lasts one frame.
 */
#include "engine/input/KeyboardSource.h"

#include <SDL_events.h>

namespace engine {

void KeyboardSource::setKeyMap(const InputSettings& settings) {
    const auto keysOf = [&settings](const char* action) {
        auto it = settings.keys.find(action);
        // An action missing from the settings gets no keys and so never triggers.
        return it == settings.keys.end() ? std::vector<SDL_Scancode>{} : it->second;
    };
    up_ = keysOf("up");
    down_ = keysOf("down");
    left_ = keysOf("left");
    right_ = keysOf("right");
    sprint_ = keysOf("sprint");
}

void KeyboardSource::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Scancode key = event.key.keysym.scancode;
            // Repeats are dropped, so a key still down after focus was lost does not come back
            // without a fresh press.
            if (!valid(key) || event.key.repeat) return;
            held_.set(key);
            tapped_.set(key);
            // The modifiers are judged at the moment of the press; letting go of Alt first does
            // not turn Alt+Tab into a plain Tab.
            chorded_.set(key, (event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0);
            if (key == SDL_SCANCODE_TAB) tabBackward_ = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            return;
        }
        case SDL_KEYUP: {
            const SDL_Scancode key = event.key.keysym.scancode;
            // The tap mark stays, so a release before the next sample does not lose the press.
            if (valid(key)) held_.reset(key);
            return;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return;
        default: return;
    }
}

bool KeyboardSource::isHeld(SDL_Scancode key) const { return valid(key) && (held_.test(key) || tapped_.test(key)); }

bool KeyboardSource::anyHeld(const std::vector<SDL_Scancode>& keys) const {
    for (SDL_Scancode key : keys) {
        if (isHeld(key)) return true;
    }
    return false;
}

void KeyboardSource::releaseAll() {
    held_.reset();
    // Taps go too, or a key pressed just before focus was lost would still act in the next sample.
    // The chord marks can stay, as each new press sets them again.
    tapped_.reset();
}

void KeyboardSource::sample(Input& input) {
    const auto axis = [this](const std::vector<SDL_Scancode>& negative, const std::vector<SDL_Scancode>& positive) {
        // Opposite keys cancel: left and right together give 1 - 1 = 0.
        return (anyHeld(positive) ? 1.0f : 0.0f) - (anyHeld(negative) ? 1.0f : 0.0f);
    };
    input.setAxis("Horizontal", axis(left_, right_));
    input.setAxis("Vertical", axis(down_, up_));

    // Used for keys that should not act as part of a shortcut; the arrow keys below work with
    // modifiers as well.
    const auto plain = [this](SDL_Scancode key) { return isHeld(key) && !chorded_.test(key); };
    const bool tab = plain(SDL_SCANCODE_TAB);
    input.setButton("UiUp", isHeld(SDL_SCANCODE_UP) || (tab && tabBackward_));
    input.setButton("UiDown", isHeld(SDL_SCANCODE_DOWN) || (tab && !tabBackward_));
    input.setButton("UiLeft", isHeld(SDL_SCANCODE_LEFT));
    input.setButton("UiRight", isHeld(SDL_SCANCODE_RIGHT));
    input.setButton("UiSubmit", plain(SDL_SCANCODE_RETURN) || plain(SDL_SCANCODE_KP_ENTER));
    input.setButton("UiCancel", plain(SDL_SCANCODE_ESCAPE));
    input.setButton("Pause", plain(SDL_SCANCODE_ESCAPE) || plain(SDL_SCANCODE_P));
    sprintHeld_ = anyHeld(sprint_);
    // Must come last, since everything above, sprint included, still reads the taps.
    tapped_.reset();
}

}  // namespace engine
