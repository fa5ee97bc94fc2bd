#pragma once
// Position, rotation and scale of a game object relative to its parent, and the object tree itself.
// World values are derived from the chain of parents when first asked for and kept until this transform or one
// of its ancestors changes (a change marks the subtree below it; a marked transform's descendants are all marked).
// A transform may take its local pose from a mover's arrays (engine/core/PoseArrays.h): then it is brought up to
// date from there whenever it, or a transform below it, is read.
#include "engine/core/ObjectHold.h"
#include "engine/core/PoseArrays.h"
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
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const glm::vec3& localPosition() const {
        syncPose();
        return localPosition_;
    }
    const glm::quat& localRotation() const {
        syncPose();
        return localRotation_;
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        syncPose();
        localPosition_ = p;
        changed();
        overridden();
    }
    void setLocalRotation(const glm::quat& r) {
        syncPose();
        localRotation_ = r;
        turned();
        overridden();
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

    // For a reader that only looks (drawing, a tool's survey): the world values, taken straight from the pose
    // arrays where they hold a newer pose than this transform; the transform is left as it is. The same values a
    // read would give.
    struct Look {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    Look look() const {
        if (posed_ != kJoined || !poses_->stale_[poseSlot_]) {
            const WorldValues& w = world();
            return {w.position, w.rotation, w.scale};
        }
        return lookedPose();
    }
    glm::vec3 lookPosition() const {
        if (posed_ != kJoined || !poses_->stale_[poseSlot_]) return world().position;
        // Under a plain top (a snake's root) a kept pose is only offset: the parent's own sum, inline.
        if (parent_ && parent_->plainTop()) return poses_->position(poseSlot_) + parent_->localPosition_;
        return lookedPosition();
    }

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
        if (poses_) poses_->watchChanged(poseSlot_, watch, token);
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
    friend class PoseArrays;

    struct WorldValues {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    const WorldValues& world() const {
        if (posed_) syncChain();
        if (!worldValid_) computeWorld();
        return world_;
    }
    // A newer pose in the arrays is taken into this transform.
    void syncPose() const {
        if (poses_ && poses_->stale_[poseSlot_]) poses_->bringUpToDate(poseSlot_);
    }
    Look lookedPose() const;
    glm::vec3 lookedPosition() const;
    // This transform's pose and every ancestor's, before world values are read.
    void syncChain() const;
    void overridden() {
        if (poses_) poses_->overridden_[poseSlot_] = 1;
    }
    // Whether this transform is joined to pose arrays or lies below one that is; set on the subtree below it.
    bool posedFromHere() const { return posed_ != 0; }
    bool posedAbove() const { return (posed_ & kPosedAbove) != 0; }
    void setJoined(PoseArrays* poses, std::uint32_t slot) {
        poses_ = poses;
        poseSlot_ = slot;
        posed_ = static_cast<std::uint8_t>(poses ? posed_ | kJoined : posed_ & ~kJoined);
    }
    void setPosedAbove(bool posed);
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
    // At the top with no turn and unit scale (a snake's root): a point under it is only offset. Its pose is up to
    // date.
    bool plainTop() const { return !parent_ && plainOffset(); }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<ObjectHold> children_;  // the parent owns its children
    // Mutable: a read brings a joined transform's pose up to date from its arrays.
    mutable glm::vec3 localPosition_{0.0f};
    mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldValues world_;
    mutable bool worldValid_ = false;
    // Whether the pose is kept in arrays (kJoined) or an ancestor's is (kPosedAbove): one test on every read.
    static constexpr std::uint8_t kJoined = 1, kPosedAbove = 2;
    std::uint8_t posed_ = 0;
    std::uint32_t watchToken_ = 0;
    TransformWatch* watch_ = nullptr;
    PoseArrays* poses_ = nullptr;  // where the pose is kept, or nullptr
    std::uint32_t poseSlot_ = 0;
};

}  // namespace engine
