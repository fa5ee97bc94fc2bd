#pragma once
// A disc in the arena's x–z plane (a sphere whose height is ignored) that raises trigger enter and stay on the
// behaviours of its object when it overlaps another. The centre is an offset in the object's local space; the
// radius is scaled by the object's largest world scale. The trigger pass keeps a copy of both: change them
// through the setters, which tell it.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class VolumeSpan;

class TriggerVolume : public Component {
public:
    TriggerVolume() = default;
    explicit TriggerVolume(float radius, glm::vec3 center = glm::vec3(0.0f)) : center_(center), radius_(radius) {}

    const glm::vec3& center() const { return center_; }
    float radius() const { return radius_; }
    void setCenter(const glm::vec3& center);
    void setRadius(float radius);

    glm::vec3 worldCenter() const;
    float worldRadius() const;

    void setEnabled(bool enabled) override;

    // Changes whenever the volume stops taking part (disabled, or its object deactivated), so that a later
    // overlap with the same partner counts as a new contact.
    std::uint32_t generation() const { return generation_; }
    std::uint32_t id() const { return id_; }

protected:
    void attached() override;
    void detached() override;
    void activationChanged(bool active) override;

private:
    friend class PhysicsWorld;
    friend class VolumeSpan;
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
    int slot_ = -1;
    VolumeSpan* span_ = nullptr;  // the span whose mover hands over its place, if any
    std::uint32_t spanEntry_ = 0;
};

}  // namespace engine
