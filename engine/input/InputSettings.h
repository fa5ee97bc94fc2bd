#pragma once
// What a person chose in the settings file for steering: which device steers, which keys do what, and whether
// the sprint key holds or toggles. The settings loader fills it; the input sources read it.
#include <SDL_scancode.h>

#include <map>
#include <string>
#include <vector>

namespace engine {

struct InputSettings {
    enum class Mode {
        Keyboard,       // arrows / WASD steer, a key sprints
        Mouse,          // the direction from the screen centre to the cursor steers, the left button sprints
        Controller,     // a game controller's left stick steers, A or the right trigger sprints
        TouchJoystick,  // the on-screen joystick and sprint button, dragged with the mouse or a finger
    };

    Mode mode = Mode::Mouse;
    // Action ("up", "down", "left", "right", "sprint") to the keys that trigger it, by scancode, so the layout
    // of the keyboard does not move them.
    std::map<std::string, std::vector<SDL_Scancode>> keys{
        {"up", {SDL_SCANCODE_W, SDL_SCANCODE_UP}},
        {"down", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}},
        {"left", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}},
        {"right", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}},
        {"sprint", {SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT}},
    };
    // True: one press starts sprinting, the next stops it. False: sprint while held.
    bool sprintToggle = false;
};

}  // namespace engine
