/*
 * Builders for the SDL events that the input tests feed to sources and devices, so that no window,
 * keyboard or controller is needed. They fill in just the fields set below and leave the rest
 * zero.
 */
#pragma once
// SDL events made up in tests: the input sources take them exactly as the window's event loop hands them on.
#include <SDL_events.h>
#include <SDL_touch.h>

#include <cstdint>

namespace synthetic {

inline SDL_Event key(bool down, SDL_Scancode scancode, std::uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Type and state say the same thing twice, as in real SDL events, so code may read either.
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event mouseButton(bool down, int x, int y, std::uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y in 0..1 of the window, as SDL reports fingers.
inline SDL_Event finger(std::uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // All fingers share one touch device and differ only by fingerId.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, std::int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<std::uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<std::uint8_t>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event padRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same kind of id that the axis and button
    // events carry.
    e.cdevice.which = pad;
    return e;
}

inline SDL_Event focusLost() {
    SDL_Event e{};
    // Loss of focus has no event type of its own in SDL2: it is a window event whose kind sits in
    // window.event.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

}  // namespace synthetic
