#include "game/arena/AI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"

void AI::start() {
    startRoutine(changeDirectionRandomlyForRoaming());
    startRoutine(sprintRandomly());
}

void AI::onTriggerEnter(engine::TriggerVolume& other) { Chase(other); }

void AI::onTriggerStay(engine::TriggerVolume& other) {
    engine::GameObject& obj = other.gameObject();
    if (!obj.compareTag("Snake")) return;
    // The snake's own head and neck are in range all the time.
    if (&obj.transform().root() == &transform().root()) return;
    Escape(other);
}

engine::Routine AI::changeDirectionRandomlyForRoaming() {
    const glm::vec3 startPoint = transform().position();
    for (;;) {
        // A point of the ball seen from above: spots gather toward the centre of the 250 disc.
        const glm::vec3 u = engine().random().insideUnitSphere();
        const glm::vec3 spot(kWanderRadius * u.x, startPoint.y, kWanderRadius * u.z);
        direction = spot - transform().position();
        co_await engine::seconds(kWanderSeconds);
    }
}

engine::Routine AI::sprintRandomly() {
    for (;;) {
        sprint = engine().random().range(0, 4) == 0;
        co_await engine::seconds(kSprintSeconds);
    }
}

void AI::Escape(engine::TriggerVolume& obj) {
    const glm::vec3 own = transform().position();
    direction = own - obj.transform().position();
    // The brain's own height, not the difference of heights: with the brain at height 0 the head stays level.
    direction.y = own.y;
    sprint = engine().random().range(0, 7) == 0;
}

void AI::Chase(engine::TriggerVolume& obj) {
    if (!obj.gameObject().compareTag("Food")) return;
    const glm::vec3 own = transform().position();
    direction = obj.transform().position() - own;
    direction.y = own.y;
}
