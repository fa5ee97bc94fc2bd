/*
 * Works out world position, rotation and scale from local values along the parent chain, and keeps
 * the results until something changes. Setters turn world values into the parent's frame, store
 * them as local ones and mark the subtree; computeWorld() fills the kept values again. A transform
 * whose kept values are invalid has its subtree marked already, which lets several methods stop
 * early. Some transforms also take their pose from a separate store, so methods call syncPose()
 * before they use or replace local values.
 */
#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// The identity turn, with w first. Comparisons with it are exact, so a nearly unturned rotation
// takes the full arithmetic.
const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

Transform::~Transform() {
    if (poses_) poses_->forget(poseSlot_);
}

void Transform::syncChain() const {
    if (posedAbove()) {
        for (const Transform* p = parent_; p; p = p->parent_) p->syncPose();
    }
    syncPose();
}

// The flag lets syncChain() skip the walk up the parents. It is passed down only where a child's
// flag differs, so unchanged branches cost nothing.
void Transform::setPosedAbove(bool posed) {
    posed_ = static_cast<std::uint8_t>(posed ? posed_ | kPosedAbove : posed_ & ~kPosedAbove);
    const bool below = posedFromHere();
    for (const auto& c : children_) {
        if (c->transform_.posedAbove() != below) c->transform_.setPosedAbove(below);
    }
}

Transform::Look Transform::lookedPose() const {
    // What bringing the pose up to date and then reading would give, without the writes.
    const glm::vec3 local = poses_->position(poseSlot_);
    const glm::quat& turn = poses_->rotation(poseSlot_);
    if (!parent_) return {local, turn, localScale_};
    if (worldValid_ && parent_->plainTop()) return {local + parent_->localPosition_, turn, world_.scale};
    const glm::vec3 position = parent_->transformPoint(local);
    const WorldValues& above = parent_->world();
    // A pose carries position and rotation only, so a valid kept scale can be reused even when the
    // rest is out of date.
    if (worldValid_) return {position, above.rotation == kUnturned ? turn : above.rotation * turn, world_.scale};
    return {position, above.rotation * turn, above.scale * localScale_};
}

glm::vec3 Transform::lookedPosition() const {
    const glm::vec3 local = poses_->position(poseSlot_);
    if (!parent_) return local;
    return parent_->plainTop() ? local + parent_->localPosition_ : parent_->transformPoint(local);
}

void Transform::computeWorld() const {
    if (parent_) {
        const WorldValues& above = parent_->world();
        // The point goes through each parent's local values rather than the kept world ones: a
        // turned child under an uneven scale is skewed, which one rotation and one scale cannot
        // express.
        world_.position = parent_->transformPoint(localPosition_);
        world_.rotation = above.rotation * localRotation_;
        world_.scale = above.scale * localScale_;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldValid_ = true;
}

// Turning an object leaves its own position and scale alone but moves what hangs below it, so only
// the rotation is renewed here and the children are marked.
void Transform::turned() {
    if (!worldValid_) return;
    if (watch_) watch_->placed(watchToken_, world_.position);  // the kept position still holds
    world_.rotation = parent_ ? parent_->world().rotation * localRotation_ : localRotation_;
    for (const auto& c : children_) c->transform_.changed();
}

void Transform::invalidateSubtree() {
    worldValid_ = false;
    noteWatchedChange();  // a marked transform was noted already: a keeper hears of each change once
    for (const auto& c : children_) c->transform_.changed();
}

// Scales, turns, then moves, one level at a time up to the root. With scale 2, a quarter turn
// about z and position (5,0,0), the point (1,0,0) becomes (2,0,0), (0,2,0), then (5,2,0).
glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    syncPose();
    // A plain offset (no turn, unit scale) is common at the top of a tree (snakes, the food manager); the full
    // form gives the same result there.
    glm::vec3 p = plainOffset() ? local + localPosition_ : localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint() in reverse order, outermost parent first. An axis with scale 0 cannot be
// undone and gives 0 instead of a division by zero.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    syncPose();
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    if (plainOffset()) return p - localPosition_;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDivide(p.x, localScale_.x), safeDivide(p.y, localScale_.y), safeDivide(p.z, localScale_.z)};
}

void Transform::setPosition(const glm::vec3& world) {
    syncPose();
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    changed();
    overridden();
}

// The caller must pass local and world values that describe the same pose, since nothing compares
// them. The world ones are stored only if the kept values are valid; otherwise they are worked out
// later from the local ones.
void Transform::setLocalPose(const glm::vec3& localPosition, const glm::quat& localRotation,
                             const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    syncPose();
    overridden();
    localPosition_ = localPosition;
    localRotation_ = localRotation;
    if (!worldValid_) return;  // the subtree below is marked already
    // The scale is not touched, so the kept one still holds.
    if (watch_) watch_->placed(watchToken_, worldPosition);
    world_.position = worldPosition;
    world_.rotation = worldRotation;
    for (const auto& c : children_) c->transform_.changed();
}

void Transform::setRotation(const glm::quat& world) {
    syncPose();
    overridden();
    if (!parent_) {
        localRotation_ = world;
    } else {
        // Under an unturned parent the inverse turn is the identity: the same value without the arithmetic.
        const glm::quat above = parent_->rotation();
        // With the parent at 90 degrees about z and 120 asked for, the local turn becomes 30.
        localRotation_ = above == kUnturned ? world : glm::inverse(above) * world;
    }
    turned();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && !COIL_VERIFY(parent != this && !parent->isChildOf(*this),
                               "an object cannot move under itself or its own descendant; move that one out first")) {
        return;
    }
    // Read before the move, because afterwards the same local values would be taken under the new
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    owner_->world().reparent(*owner_, parent);
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of 2 gives 1.5; under a parent scale of 0 the
        // world value itself is stored.
        auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
        changed();
    }
}

// An index out of range, negative ones included, throws std::out_of_range.
Transform& Transform::child(int index) const { return children_.at(static_cast<std::size_t>(index))->transform_; }

// Matches direct children against the part before the first slash and searches on below them with
// the rest. If one of several children with the same name leads nowhere, the next is tried.
Transform* Transform::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name() != head) continue;
        if (slash == std::string_view::npos) return &c->transform_;
        if (Transform* deeper = c->transform_.find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner_) return static_cast<int>(i);
    }
    return 0;
}

// True at any depth, but not for the transform itself, which is why setParent() tests that case
// separately.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
