#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   engine::Routine Snake::DeathRoutine() {
//       co_await engine::endOfFrame();
//       co_await engine::seconds(1.0f);
//       ...
//   }
//   startRoutine(DeathRoutine());   // runs at once up to the first wait
//
// Waits: seconds(s) of game time (stand still while the time scale is 0), nextFrame(), endOfFrame(), and
// realtime(ms) of wall-clock time. A routine may co_await another Routine and resumes when that one ends.
// A routine stops for good when its owner's game object is deactivated or removed.
#include <coroutine>
#include <utility>

namespace engine {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;           // the scheduler's record of the outermost routine
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a nested routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Realtime };

struct Wait {
    WaitKind kind;
    double amount;  // seconds of game time, or milliseconds of wall-clock time

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

inline Wait seconds(double s) { return {WaitKind::Seconds, s}; }
inline Wait nextFrame() { return {WaitKind::NextFrame, 0.0}; }
inline Wait endOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
inline Wait realtime(double milliseconds) { return {WaitKind::Realtime, milliseconds}; }

// A started routine, for stopping it early.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
