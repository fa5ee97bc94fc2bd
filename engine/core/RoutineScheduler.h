#pragma once
// Keeps the running routines and resumes each when its wait is over. The engine's frame calls
// resumeDue (after update) and resumeEndOfFrame (after drawing).
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;
class Time;

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    RoutineId id;
    Routine::Handle top;
    std::coroutine_handle<> leaf;  // the innermost routine, the one that is waiting
    WaitKind wait = WaitKind::None;
    double due = 0.0;
    std::uint64_t queuedFrame = 0;
    bool running = false;
    bool dead = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineId start(Behaviour& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Behaviour& owner);

    void resumeDue();
    void resumeEndOfFrame();

    int runningCount() const;

    // Called by a wait when a routine suspends on it.
    void suspend(RoutineTask& task, WaitKind kind, double amount);

private:
    void resume(RoutineTask& task);
    void kill(RoutineTask& task);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    unsigned long long nextId_ = 1;
    bool needsCompaction_ = false;
};

}  // namespace engine
