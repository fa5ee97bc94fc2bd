#pragma once
// A minimal pointer and UI-key feed for the window until the engine's input devices (keyboard, controllers,
// mouse steering, joystick) are wired into this loop: the left mouse button as the pointer, in renderer pixels,
// and the arrows, Tab, Enter and Escape as the UI buttons. Replace it with engine.inputDevices() then.
#include "engine/input/Input.h"

struct SDL_Window;

class StandInInput : public engine::InputSource {
public:
    // Window coordinates to renderer pixels (more than 1 on high-DPI displays).
    void setPixelRatio(glm::vec2 ratio) { ratio_ = ratio; }
    void sample(engine::Input& input) override;

private:
    glm::vec2 ratio_{1.0f};
};
