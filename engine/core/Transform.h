#pragma once
// Position, rotation and scale of a game object relative to its parent, and the object tree itself.
// World values are derived from the chain of parents when first asked for and kept until this transform or one
// of its ancestors changes (a change marks the subtree below it; a marked transform's descendants are all marked).
#include "engine/core/TransformWatch.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        turned();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        changed();
    }

    // For a mover that keeps many objects' values itself: the local position and rotation together with the
    // world values they give, worked out by the caller with the parent's own conversions. Known world values are
    // replaced rather than derived again; unknown ones are derived when first asked for, as always.
    void setLocalPose(const glm::vec3& localPosition, const glm::quat& localRotation, const glm::vec3& worldPosition,
                      const glm::quat& worldRotation);

    glm::vec3 position() const { return world().position; }
    glm::quat rotation() const { return world().rotation; }
    // The world scale as far as a scale can be told without shear: the product of the local scales.
    glm::vec3 lossyScale() const { return world().scale; }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Moves this object under the parent (nullptr: to the scene's top level). With keepWorld the object stays
    // where it is in the world; otherwise its local values are kept and it moves with the new parent.
    void setParent(Transform* parent, bool keepWorld = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;
    // The direct child with this name, or nullptr; "a/b" walks down a path of names.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    bool isChildOf(const Transform& ancestor) const;

    // A keeper of copies of this transform's world values hears of every change under this token
    // (engine/core/TransformWatch.h); nullptr stops it.
    void setWatch(TransformWatch* watch, std::uint32_t token) {
        watch_ = watch;
        watchToken_ = token;
    }
    std::uint32_t watchToken() const { return watchToken_; }
    bool watched() const { return watch_ != nullptr; }
    // Something the keeper copies besides the transform's values changed (a layer, a radius).
    void noteWatchedChange() {
        if (watch_) watch_->stale(watchToken_);
    }

private:
    friend class GameObject;
    friend class World;

    struct WorldValues {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    const WorldValues& world() const {
        if (!worldValid_) computeWorld();
        return world_;
    }
    void computeWorld() const;
    void changed() {
        if (worldValid_) invalidateSubtree();
    }
    void invalidateSubtree();
    // After a change of the local rotation only: the kept world position still holds, the kept rotation is
    // brought up to date at once and the subtree below is marked.
    void turned();
    bool plainOffset() const {
        return localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f);
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;  // the parent owns its children
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldValues world_;
    mutable bool worldValid_ = false;
    std::uint32_t watchToken_ = 0;
    TransformWatch* watch_ = nullptr;
};

}  // namespace engine
