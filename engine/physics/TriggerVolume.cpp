#include "engine/physics/TriggerVolume.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 TriggerVolume::worldCenter() const {
    // Most volumes sit at their object's origin: its world position is kept, and is exactly that point.
    if (center == glm::vec3(0.0f)) return transform().position();
    return transform().transformPoint(center);
}

float TriggerVolume::worldRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return radius * std::max({s.x, s.y, s.z});
}

void TriggerVolume::setEnabled(bool enabled) {
    if (this->enabled() && !enabled) ++generation_;
    Component::setEnabled(enabled);
}

void TriggerVolume::attached() { engine().physics().add(*this); }

void TriggerVolume::detached() { engine().physics().remove(*this); }

void TriggerVolume::activationChanged(bool active) {
    if (!active) ++generation_;
}

}  // namespace engine
