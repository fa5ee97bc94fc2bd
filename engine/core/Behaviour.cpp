#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (this->enabled() == enabled) return;
    Component::setEnabled(enabled);
    if (!awoken_ && !enabled) return;
    if (enabled) {
        if (gameObject().activeInHierarchy() && !gameObject().awaitingBuild_) gameObject().world().enterLive(*this);
    } else if (live_) {
        live_ = false;
        onDisable();
    }
}

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || isDestroyed()) {
        log::error("a routine of {} cannot start: the object is inactive", gameObject().name());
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
