/*
 * Tracks which pointers hold the round button and whether it was tapped since the last sample, and
 * lets go of them all when it is disabled or deactivated.
 */
#include "engine/input/SprintButtonWidget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

glm::vec2 SprintButtonWidget::center() const { return glm::vec2(transform().position()); }

bool SprintButtonWidget::press(PointerId id, glm::vec2 position) {
    if (!isActiveAndEnabled() || glm::length(position - center()) > radius) return false;
    if (std::find(pointers_.begin(), pointers_.end(), id) == pointers_.end()) pointers_.push_back(id);
    tapped_ = true;
    return true;
}

// Goes by the id alone, so a finger that slid off the button holds it until it lifts.
void SprintButtonWidget::release(PointerId id) { std::erase(pointers_, id); }

void SprintButtonWidget::releaseAll() {
    pointers_.clear();
    tapped_ = false;
}

bool SprintButtonWidget::sampleHeld() {
    const bool held = pressed() || tapped_;
    // Reading ends the tap, so a second call in the same frame would miss it.
    tapped_ = false;
    return held;
}

void SprintButtonWidget::setEnabled(bool enabled) {
    if (!enabled) releaseAll();
    Component::setEnabled(enabled);
}

void SprintButtonWidget::attached() { engine().inputDevices().add(*this); }

void SprintButtonWidget::detached() { engine().inputDevices().remove(*this); }

void SprintButtonWidget::activationChanged(bool active) {
    if (!active) releaseAll();
}

}  // namespace engine
