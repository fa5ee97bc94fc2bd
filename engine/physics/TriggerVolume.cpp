/*
 * Works out a volume's place and radius in the world and reports changes of shape or activity to
 * the physics world. Attaching registers the volume and detaching removes it. While its slot is
 * negative, the setters store the value and notify nobody.
 */
#include "engine/physics/TriggerVolume.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 TriggerVolume::worldCenter() const {
    // Most volumes sit at their object's origin: its world position is kept, and is exactly that point.
    if (center_ == glm::vec3(0.0f)) return transform().position();
    return transform().transformPoint(center_);
}

float TriggerVolume::worldRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return radius_ * std::max({s.x, s.y, s.z});
}

void TriggerVolume::setCenter(const glm::vec3& center) {
    center_ = center;
    if (slot_ >= 0) engine().physics().changed(*this);
}

void TriggerVolume::setRadius(float radius) {
    radius_ = radius;
    if (slot_ >= 0) engine().physics().changed(*this);
}

void TriggerVolume::setEnabled(bool enabled) {
    // Tested before the base class stores the new value: only a switch from on to off starts a new
    // generation, so disabling twice counts once.
    if (this->enabled() && !enabled) ++generation_;
    const bool was = this->enabled();
    Component::setEnabled(enabled);
    if (was != enabled && slot_ >= 0) engine().physics().changed(*this);
}

void TriggerVolume::attached() { engine().physics().add(*this); }

void TriggerVolume::detached() { engine().physics().remove(*this); }

void TriggerVolume::activationChanged(bool active) {
    if (!active) ++generation_;
    if (slot_ >= 0) engine().physics().changed(*this);
}

}  // namespace engine
