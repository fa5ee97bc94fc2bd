#pragma once
// Keeps its object on the head of its snake (position and heading), after every frame. The steering brain and
// its sensing volume live on such an object: beside the head rather than on it, so that the volume's contacts
// reach the brain and never the head's collision rules, and unscaled by the head's thickness. When the head is
// deactivated (the death sequence turns the snake's parts off) the follower's object goes off too, and the brain's
// routines and sensing stop with it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class HeadFollower : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    void awake() override;
    void expectLinks(engine::LinkList& links) const override;
    void lateUpdate() override;

private:
    void follow();
};
