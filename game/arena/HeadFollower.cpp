#include "game/arena/HeadFollower.h"

void HeadFollower::awake() { follow(); }

// After every update: the head has moved this frame, and the next physics step sees both in the same place.
void HeadFollower::lateUpdate() {
    if (target && !target->activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    follow();
}

void HeadFollower::follow() {
    if (!target) return;
    const engine::Transform& head = target->transform();
    transform().setPosition(head.position());
    transform().setRotation(head.rotation());
}
