#pragma once
// The local poses (position and rotation) of many transforms side by side, kept by a mover that moves them all at
// once (a snake's body). A move writes the arrays only: a joined transform takes its values from here when
// something reads it (its local or world values, a point through it, a child's world values), and drawing reads
// the world values straight from here without writing the transform (Transform::look).
//
// A read gives exactly what writing the transform on every move would have given: the world values are worked out
// with the parent's own conversions, and a change above a joined transform marks it as any change does. A value
// written to a joined transform from outside (a test, a tool, a reparenting) stays on the transform and is
// reported as overridden: the mover takes it over (takeOver) before it moves that slot again.
#include "engine/core/TransformWatch.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class PoseArrays {
public:
    PoseArrays() = default;
    // Every joined transform is let go with its latest values.
    ~PoseArrays();
    PoseArrays(const PoseArrays&) = delete;
    PoseArrays& operator=(const PoseArrays&) = delete;

    std::size_t size() const { return transform_.size(); }
    // New slots are empty; the transforms of slots cut off leave first.
    void resize(std::size_t slots);

    // The transform joins at this slot with its current local values (a transform of the slot before leaves).
    void join(std::size_t slot, Transform& transform);
    // The slot's transform takes its latest values and goes its own way; the slot is empty.
    void leave(std::size_t slot);
    Transform* transform(std::size_t slot) const { return transform_[slot]; }

    glm::vec3 position(std::size_t slot) const { return {x_[slot], y_[slot], z_[slot]}; }
    const glm::quat& rotation(std::size_t slot) const { return rotation_[slot]; }

    // The slot's new local pose, with the world position it gives (worked out by the mover with the parent's own
    // conversions): a keeper watching the transform (the trigger pass) is handed that position at once.
    void move(std::size_t slot, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& worldPosition) {
        x_[slot] = position.x;
        y_[slot] = position.y;
        z_[slot] = position.z;
        rotation_[slot] = rotation;
        stale_[slot] = 1;
        if (TransformWatch* watch = watch_[slot]) watch->placed(watchToken_[slot], worldPosition);
    }

    // The slot's transform was written from outside since the mover last took its values.
    bool overridden(std::size_t slot) const { return overridden_[slot] != 0; }
    // Copies the transform's local values into the slot.
    void takeOver(std::size_t slot);

private:
    friend class Transform;
    // Writes the slot's pose into its transform, as a mover's write of local and world values would.
    void bringUpToDate(std::size_t slot);
    void watchChanged(std::size_t slot, TransformWatch* watch, std::uint32_t token) {
        watch_[slot] = watch;
        watchToken_[slot] = token;
    }
    // The transform is being freed: its slot is emptied without a word to it.
    void forget(std::size_t slot);

    std::vector<Transform*> transform_;
    std::vector<float> x_, y_, z_;
    std::vector<glm::quat> rotation_;
    std::vector<std::uint8_t> stale_;       // moved since its transform last took its values
    std::vector<std::uint8_t> overridden_;  // written from outside since the mover last took its values
    // The transform's watch, so that a move tells the keeper without touching the transform.
    std::vector<TransformWatch*> watch_;
    std::vector<std::uint32_t> watchToken_;
};

}  // namespace engine
