#pragma once
// Drifts its object along the object's own up axis, 2 units per second.
#include "engine/core/Behaviour.h"

class movementsLocal : public engine::Behaviour {
public:
    void update() override;

private:
    float speed = 1.0f;
    float speedMultiplier = 2.0f;
};
