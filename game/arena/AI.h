#pragma once
// The steering brain of a computer-driven snake. Only the heading the head turns toward lives here so far; the
// wander and sprint routines and the sensing-volume reactions come with the computer-driven snakes' own work.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

class AI : public engine::Behaviour {
public:
    // The heading the head turns toward every frame (all three components, as stored).
    glm::vec3 direction{0.0f};
    bool sprint = false;
};
