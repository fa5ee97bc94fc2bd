/*
 * Handles enabling and disabling, and forwards routines and delayed calls to the engine's
 * schedulers with this behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (this->enabled() == enabled) return;
    Component::setEnabled(enabled);
    // Before awake there has been no onEnable, so no onDisable is due.
    if (!awoken_ && !enabled) return;
    if (enabled) {
        // On an inactive object, or one awaiting its build, only the flag changes.
        if (gameObject().activeInHierarchy() && !gameObject().awaitingBuild_) gameObject().world().enterLive(*this);
    } else if (live_) {
        // Cleared before the hook, so onDisable already sees isLive() as false.
        live_ = false;
        onDisable();
    }
}

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!COIL_VERIFY(gameObject().activeInHierarchy() && !isDestroyed(),
                     "a routine cannot start on an inactive or removed object; activate it first or check "
                     "activeInHierarchy()")) {
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) { engine().routines().stop(id); }

void Behaviour::stopAllRoutines() { engine().routines().stopAll(*this); }

void Behaviour::scheduleCall(void (Behaviour::*method)(), double seconds) {
    engine().scheduledCalls().schedule(*this, method, seconds);
}

void Behaviour::cancelInvokes() { engine().scheduledCalls().cancelAll(*this); }

}  // namespace engine
