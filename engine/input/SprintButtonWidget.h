#pragma once
// The on-screen sprint button's logic: a round button held down by the mouse or by any finger that pressed
// on it, so the thumb on the joystick and another on the button work together. It feeds the sprint ("Jump")
// in the touch-joystick mode. Its centre is its object's position, in window pixels like JoystickWidget.
#include "engine/core/Component.h"
#include "engine/input/PointerTracker.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class SprintButtonWidget : public Component {
public:
    float radius = 90.0f;  // pixels
    // False while the game refuses a sprint: the button is drawn dimmed (it still takes the finger, so a press
    // held from before the sprint opens starts the sprint the moment it does).
    bool ready = true;

    glm::vec2 center() const;
    bool pressed() const { return !pointers_.empty(); }

    // Pointer handling, called by InputDevices. press() returns whether the button took the pointer.
    bool press(PointerId id, glm::vec2 position);
    void release(PointerId id);
    void releaseAll();
    // Held now, or tapped since the last call: a quick tap between two frames still sprints for a frame.
    bool sampleHeld();

    void setEnabled(bool enabled) override;

protected:
    void attached() override;
    void detached() override;
    void activationChanged(bool active) override;

private:
    std::vector<PointerId> pointers_;
    bool tapped_ = false;
};

}  // namespace engine
