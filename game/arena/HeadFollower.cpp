#include "game/arena/HeadFollower.h"

#include "engine/core/LinkList.h"

void HeadFollower::awake() { follow(); }

// After every update: the head has moved this frame, and the next physics step sees both in the same place.
void HeadFollower::lateUpdate() {
    if (!target->activeInHierarchy()) {
        gameObject().setActive(false);
        return;
    }
    follow();
}

void HeadFollower::expectLinks(engine::LinkList& links) const { links.expect("target", target); }

void HeadFollower::follow() {
    const engine::Transform& head = target->transform();
    transform().setPosition(head.position());
    transform().setRotation(head.rotation());
}
