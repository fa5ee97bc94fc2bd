/*
 * Turns a left press or a key press into a single call on the watch and ignores other events. SDL
 * repeats the key event while a key is held, so holding Left or Right keeps seeking.
 */
#include "ReplayWatchInput.h"

#include "game/tools/ReplayWatch.h"

#include <SDL.h>

void ReplayWatchInput::handle(const SDL_Event& e, ReplayWatch& watch, float pixelsPerPoint) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        // Events come in window points: at a ratio of 2, a click at 100, 50 reaches the watch as
        // 200, 100.
        watch.click(glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * pixelsPerPoint);
        return;
    }
    if (e.type != SDL_KEYDOWN) return;
    switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_q: watch.close(); break;
        case SDLK_SPACE:
        case SDLK_p: watch.togglePause(); break;
        case SDLK_1: watch.setSpeed(0.5f); break;
        case SDLK_2: watch.setSpeed(1.0f); break;
        case SDLK_3: watch.setSpeed(2.0f); break;
        case SDLK_4: watch.setSpeed(4.0f); break;
        case SDLK_LEFT: watch.seekBy(-ReplayWatch::kSeekStepSeconds); break;
        case SDLK_RIGHT: watch.seekBy(ReplayWatch::kSeekStepSeconds); break;
        case SDLK_HOME: watch.seekToFrame(0); break;
        default: break;
    }
}
