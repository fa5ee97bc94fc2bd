/*
 * Keeps one record per started routine, with its outermost coroutine, its innermost one and the
 * wait it stands on. start() takes over the coroutine and runs it to its first wait, which writes
 * its kind and due time into the record through suspend(); the two frame passes then resume
 * records whose wait is over. Nested routines share the outermost one's record, so a chain waits
 * and stops as one. Dead records leave the list only at the end of a pass, so references to them
 * hold while routines run.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

// A nested routine that ends hands control straight to the one awaiting it, which becomes the leaf
// again. An outermost routine, or one whose task is dead, gets the no-op handle instead, which
// returns control to resume().
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
    promise_type& promise = done.promise();
    if (promise.continuation && promise.task && !promise.task->dead) {
        promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("a timed routine stopped on an exception: {}", e.what());
    } catch (...) {
        log::error("a timed routine stopped on an unknown exception");
    }
    // The coroutine still reaches its final suspend; the dead mark keeps an awaiting parent from
    // running on there, and resume() then destroys the chain.
    if (task) task->dead = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task) task->leaf = handle_;
    return handle_;
}

void Wait::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineTask* task = waiting.promise().task;
    if (!task) return;
    task->leaf = waiting;
    task->scheduler->suspend(*task, kind, amount);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (task->top) task->top.destroy();
    }
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine) {
    Routine::Handle top = routine.release();
    if (!top) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->owner = &owner;
    task->id = RoutineId{nextId_++};
    task->top = top;
    task->leaf = top;
    top.promise().task = task.get();
    RoutineTask& record = *task;
    tasks_.push_back(std::move(task));
    // Counted before the first run: a routine that ends at once is killed inside resume(), which
    // takes the count down again.
    ++owner.routineCount_;
    resume(record);
    return record.id;
}

void RoutineScheduler::suspend(RoutineTask& task, WaitKind kind, double amount) {
    task.wait = kind;
    task.queuedFrame = time_.frameCount();
    switch (kind) {
        case WaitKind::Seconds: task.due = time_.time() + amount; break;
        case WaitKind::Realtime: task.due = time_.realtimeSinceStartup() + amount / 1000.0; break;
        default: task.due = 0.0; break;
    }
}

void RoutineScheduler::resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    // A routine that gave back control without recording a wait could never be woken, so it ends
    // here as well.
    if (task.top.done() || task.wait == WaitKind::None) task.dead = true;
    if (task.dead) kill(task);
}

void RoutineScheduler::kill(RoutineTask& task) {
    task.dead = true;
    needsCompaction_ = true;
    if (task.running) return;  // destroyed as soon as it suspends, never while it executes
    if (task.top) {
        // Nested routines live in the frames of those awaiting them, so destroying the outermost
        // frame destroys them too.
        task.top.destroy();
        task.top = {};
        if (task.owner) --task.owner->routineCount_;
        task.owner = nullptr;
    }
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& task : tasks_) {
        if (task->id.value == id.value && !task->dead) kill(*task);
    }
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& task : tasks_) {
        if (task->owner == &owner && !task->dead) kill(*task);
    }
}

void RoutineScheduler::resumeDue() {
    const std::size_t count = tasks_.size();  // routines started meanwhile wait for the next pass
    const std::uint64_t frame = time_.frameCount();
    const double now = time_.time() + Time::kDueTolerance;
    const double wall = time_.realtimeSinceStartup() + Time::kDueTolerance;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead) continue;
        bool due = false;
        switch (task.wait) {
            // Strictly earlier: a wait begun in frame 10 is over in frame 11, even if this pass
            // comes later in frame 10.
            case WaitKind::NextFrame: due = task.queuedFrame < frame; break;
            case WaitKind::Seconds: due = now >= task.due; break;
            case WaitKind::Realtime: due = wall >= task.due; break;
            default: break;
        }
        if (due) resume(task);
    }
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::size_t count = tasks_.size();
    const std::uint64_t frame = time_.frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        // A wait begun in frame 10 may end with frame 10. A routine that waits again during this
        // pass has had its turn and goes on in frame 11.
        if (!task.dead && task.wait == WaitKind::EndOfFrame && task.queuedFrame <= frame) resume(task);
    }
    compact();
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; }));
}

void RoutineScheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->dead && !t->running && !t->top; });
}

}  // namespace engine
