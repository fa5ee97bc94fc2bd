/*
 * Tracks the single pointer that holds the joystick and keeps the knob's offset from the ring's
 * centre, limited to the radius. A press claims the pointer, drags and releases from others are
 * ignored, and axes() derives the steering from the offset. Disabling or deactivating the widget
 * lets go of the pointer.
 */
#include "engine/input/JoystickWidget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

glm::vec2 JoystickWidget::basePosition() const { return glm::vec2(transform().position()); }

glm::vec2 JoystickWidget::axes() const {
    if (radius <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 a(knobOffset_.x / radius, -knobOffset_.y / radius);
    // The range is not rescaled: with a radius of 120, an offset of 60 to the right gives 0.5, and
    // values start just above the dead zone.
    return glm::length(a) <= deadZone ? glm::vec2(0.0f) : a;
}

bool JoystickWidget::press(PointerId id, glm::vec2 position) {
    if (pointer_ || !isActiveAndEnabled()) return false;
    if (floating) {
        if (floatingArea && !floatingArea(position)) return false;
        const float z = transform().position().z;
        transform().setPosition(glm::vec3(position, z));
    } else if (glm::length(position - basePosition()) > radius) {
        return false;
    }
    pointer_ = id;
    // For a floating ring, just moved under the press, this gives a centred knob; a fixed ring
    // starts with the press's offset.
    moveKnob(position);
    return true;
}

void JoystickWidget::drag(PointerId id, glm::vec2 position) {
    if (pointer_ == id) moveKnob(position);
}

void JoystickWidget::release(PointerId id) {
    if (pointer_ == id) releaseAll();
}

void JoystickWidget::releaseAll() {
    pointer_.reset();
    knobOffset_ = glm::vec2(0.0f);
}

void JoystickWidget::moveKnob(glm::vec2 position) {
    glm::vec2 offset = position - basePosition();
    const float length = glm::length(offset);
    // Shortens the offset but keeps its direction: (240, 0) with radius 120 becomes (120, 0).
    if (length > radius && length > 0.0f) offset *= radius / length;
    knobOffset_ = offset;
}

void JoystickWidget::setEnabled(bool enabled) {
    if (!enabled) releaseAll();
    Component::setEnabled(enabled);
}

void JoystickWidget::attached() { engine().inputDevices().add(*this); }

void JoystickWidget::detached() { engine().inputDevices().remove(*this); }

void JoystickWidget::activationChanged(bool active) {
    if (!active) releaseAll();
}

}  // namespace engine
