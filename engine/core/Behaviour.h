#pragma once
// A component with life-cycle hooks, timed routines and scheduled calls. The engine calls the hooks; game code
// overrides the ones it needs (the engine finds out which at compile time and calls only those).
//
// Order for one behaviour: awake (on creation, or on first activation for an object created inactive),
// onEnable, start (before its first update), then every frame update and lateUpdate, every physics step
// fixedUpdate and the trigger hooks, and at the end onDisable and onDestroy.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <type_traits>

namespace engine {

class TriggerVolume;

class Behaviour : public Component {
public:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(TriggerVolume& /*other*/) {}
    virtual void onTriggerStay(TriggerVolume& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}

    // Disabling runs onDisable; enabling runs onEnable while the object is active. Routines keep running.
    void setEnabled(bool enabled) override;

    // Runs the routine at once up to its first wait. On an inactive object nothing starts (an error line).
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls method once after that many seconds of game time. Scheduling again adds another call; it never
    // cancels or moves a pending one. Pending calls survive deactivation and vanish with the object.
    template <class T>
    void invoke(void (T::*method)(), double seconds) {
        static_assert(std::is_base_of_v<Behaviour, T>, "invoke calls a method of this behaviour");
        // Kept as a pointer to a member of Behaviour (a plain value: scheduling never allocates); it is only
        // ever called on this object, whose type is T.
        scheduleCall(static_cast<void (Behaviour::*)()>(method), seconds);
    }
    void cancelInvokes();
    bool isInvoking() const { return invokeCount_ > 0; }

    // True between onEnable and onDisable: the behaviour gets its per-frame hooks.
    bool isLive() const { return live_; }
    bool hasStarted() const { return started_; }
    std::uint32_t hooksOverridden() const { return hooks_; }

protected:
    Behaviour() { isBehaviour_ = true; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class InvokeScheduler;

    void scheduleCall(void (Behaviour::*method)(), double seconds);

    // Packed into the word after the component's own fields: every behaviour carries these.
    std::uint16_t hooks_ = 0;
    bool awoken_ : 1 = false;
    bool live_ : 1 = false;
    bool started_ : 1 = false;
    bool queuedForStart_ : 1 = false;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int fixedUpdateSlot_ = -1;
    int routineCount_ = 0;
    int invokeCount_ = 0;
};

}  // namespace engine
