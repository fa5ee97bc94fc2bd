#pragma once
// The steering brain of a computer-driven snake: one heading, `direction`, that the head turns toward every frame.
// A wander routine points it at a random spot near the arena's centre every 10 seconds, food entering the sensing
// volume turns it toward the food once, and any part of another snake inside the volume pushes it away on every
// physics step. The last writer wins. The brain sits on its own object with the sensing volume, so its contacts
// reach the brain only.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

namespace engine {
class TriggerVolume;
}

class AI : public engine::Behaviour {
public:
    // The heading the head turns toward every frame (all three components, as stored).
    glm::vec3 direction{0.0f};
    // Re-drawn by the sprint routine and by every Escape; computer-driven snakes do not sprint on it.
    bool sprint = false;

    static constexpr float kWanderRadius = 250.0f;
    static constexpr double kWanderSeconds = 10.0;
    static constexpr double kSprintSeconds = 5.0;

    void start() override;
    // Food coming into range: Chase.
    void onTriggerEnter(engine::TriggerVolume& other) override;
    // Another snake's part staying in range: Escape, every physics step.
    void onTriggerStay(engine::TriggerVolume& other) override;

    // The wander routine: every 10 seconds, head for a random spot within 250 of the arena's centre.
    engine::Routine changeDirectionRandomlyForRoaming();
    // The sprint routine: every 5 seconds, sprint := true with a chance of 1 in 4.
    engine::Routine sprintRandomly();

    // Steer away from obj, another snake's part.
    void Escape(engine::TriggerVolume& obj);
    // Steer toward obj if it is food; anything else is ignored.
    void Chase(engine::TriggerVolume& obj);
};
