#include "engine/core/PoseArrays.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

PoseArrays::~PoseArrays() {
    for (std::size_t s = 0; s < transform_.size(); ++s) leave(s);
}

void PoseArrays::resize(std::size_t slots) {
    for (std::size_t s = slots; s < transform_.size(); ++s) leave(s);
    transform_.resize(slots, nullptr);
    x_.resize(slots, 0.0f);
    y_.resize(slots, 0.0f);
    z_.resize(slots, 0.0f);
    rotation_.resize(slots, kUnturned);
    stale_.resize(slots, 0);
    overridden_.resize(slots, 0);
    watch_.resize(slots, nullptr);
    watchToken_.resize(slots, 0);
}

void PoseArrays::join(std::size_t slot, Transform& transform) {
    if (transform_[slot] == &transform) return;
    if (transform.poses_) transform.poses_->leave(transform.poseSlot_);  // in one set of arrays at a time
    leave(slot);
    transform_[slot] = &transform;
    transform.setJoined(this, static_cast<std::uint32_t>(slot));
    watch_[slot] = transform.watch_;
    watchToken_[slot] = transform.watchToken_;
    takeOver(slot);
    // Reading a child's world values now brings this pose up to date first.
    for (const auto& c : transform.children_) {
        if (!c->transform().posedAbove()) c->transform().setPosedAbove(true);
    }
}

void PoseArrays::leave(std::size_t slot) {
    Transform* t = transform_[slot];
    if (!t) return;
    t->syncPose();
    t->setJoined(nullptr, 0);
    for (const auto& c : t->children_) {
        if (c->transform().posedAbove() != t->posedAbove()) c->transform().setPosedAbove(t->posedAbove());
    }
    forget(slot);
}

void PoseArrays::forget(std::size_t slot) {
    transform_[slot] = nullptr;
    stale_[slot] = 0;
    overridden_[slot] = 0;
    watch_[slot] = nullptr;
    watchToken_[slot] = 0;
}

void PoseArrays::takeOver(std::size_t slot) {
    const Transform& t = *transform_[slot];
    const glm::vec3& p = t.localPosition();  // up to date: a write from outside takes the kept pose first
    x_[slot] = p.x;
    y_[slot] = p.y;
    z_[slot] = p.z;
    rotation_[slot] = t.localRotation();
    overridden_[slot] = 0;
}

void PoseArrays::bringUpToDate(std::size_t slot) {
    Transform& t = *transform_[slot];
    stale_[slot] = 0;
    // A pose kept further up first: its world values are the ones this one's are worked out from.
    if (t.posedAbove()) {
        for (const Transform* p = t.parent_; p; p = p->parent_) p->syncPose();
    }
    const glm::vec3 local = position(slot);
    const glm::quat& turn = rotation_[slot];
    t.localPosition_ = local;
    t.localRotation_ = turn;
    if (!t.worldValid_) return;  // the subtree below is marked already
    // The world values a mover hands over with its write (Transform::setLocalPose), from the parent's own
    // conversions; the scale is not touched, so the kept one still holds.
    if (t.parent_ && t.parent_->plainTop()) {
        // The same sums as the parent's own conversions, without the calls.
        t.world_.position = local + t.parent_->localPosition_;
        t.world_.rotation = turn;
    } else if (t.parent_) {
        t.world_.position = t.parent_->transformPoint(local);
        const glm::quat above = t.parent_->rotation();
        t.world_.rotation = above == kUnturned ? turn : above * turn;
    } else {
        t.world_.position = local;
        t.world_.rotation = turn;
    }
    for (const auto& c : t.children_) c->transform().changed();
}

}  // namespace engine
