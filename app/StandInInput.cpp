/*
 * Copies SDL's current mouse and keyboard state into the engine's input, as what is held now
 * rather than as events. SDL updates that state when events are pumped, so the event loop must run
 * before sample() for new presses to be seen.
 */
#include "StandInInput.h"

#include "engine/ui/UiSystem.h"

#include <SDL.h>

void StandInInput::sample(engine::Input& input) {
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    input.setPointer((buttons & SDL_BUTTON_LMASK) != 0, glm::vec2(static_cast<float>(x), static_cast<float>(y)) * ratio_);
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const SDL_Keymod mods = SDL_GetModState();
    const bool chord = (mods & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0;  // Alt+Enter is fullscreen, not a press
    const bool shift = (mods & KMOD_SHIFT) != 0;
    using engine::UiSystem;
    input.setButton(UiSystem::kUp, keys[SDL_SCANCODE_UP]);
    input.setButton(UiSystem::kDown, keys[SDL_SCANCODE_DOWN]);
    input.setButton(UiSystem::kLeft, keys[SDL_SCANCODE_LEFT]);
    input.setButton(UiSystem::kRight, keys[SDL_SCANCODE_RIGHT]);
    // Tab goes to one of two buttons by Shift, and to neither in a chord such as Alt+Tab.
    input.setButton(UiSystem::kNext, keys[SDL_SCANCODE_TAB] && !shift && !chord);
    input.setButton(UiSystem::kPrevious, keys[SDL_SCANCODE_TAB] && shift && !chord);
    input.setButton(UiSystem::kSubmit, (keys[SDL_SCANCODE_RETURN] || keys[SDL_SCANCODE_KP_ENTER]) && !chord);
    input.setButton(UiSystem::kCancel, keys[SDL_SCANCODE_ESCAPE]);
}
