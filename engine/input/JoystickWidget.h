#pragma once
// The on-screen joystick's logic: a ring on the screen and a knob dragged inside it with the mouse or a finger.
// The window layer draws it from basePosition(), radius, knobOffset() and pressed(); the input devices feed it
// pointer presses, drags and releases and read axes() every frame (in the touch-joystick mode).
//
// The ring sits at its object's position, x and y in window pixels (y grows downwards). A floating joystick
// jumps to where a press starts (outside the UI and the sprint button), so the ring comes to lie under the
// thumb; a fixed one takes only presses inside its ring. The knob never leaves the ring: a drag beyond it
// pushes the axes to full length in that direction. Letting go recentres the knob.
#include "engine/core/Component.h"
#include "engine/input/PointerTracker.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace engine {

class JoystickWidget : public Component {
public:
    // The ring drawn round the knob's range reaches this many radii from the centre.
    static constexpr float kRingScale = 1.3f;

    float radius = 120.0f;  // pixels, the knob's range
    float deadZone = 0.1f;  // share of the radius that still reads as centred
    bool floating = true;
    // When set, a floating joystick takes only presses for which this answers true (the control area of the
    // screen), so a tap elsewhere never pulls it away; presses it refuses are left to others.
    std::function<bool(glm::vec2)> floatingArea;

    glm::vec2 basePosition() const;
    glm::vec2 knobOffset() const { return knobOffset_; }
    bool pressed() const { return pointer_.has_value(); }
    // ("Horizontal", "Vertical"): the knob's offset over the radius, up being +1; zero inside the dead zone.
    glm::vec2 axes() const;

    // Pointer handling, called by InputDevices (tests call them directly). press() returns whether the
    // joystick took the pointer.
    bool press(PointerId id, glm::vec2 position);
    void drag(PointerId id, glm::vec2 position);
    void release(PointerId id);
    void releaseAll();

    void setEnabled(bool enabled) override;

protected:
    void attached() override;
    void detached() override;
    void activationChanged(bool active) override;

private:
    void moveKnob(glm::vec2 position);

    std::optional<PointerId> pointer_;
    glm::vec2 knobOffset_{0.0f};
};

}  // namespace engine
