#pragma once
// Scheduled calls: a behaviour's method without arguments, run once after some seconds of game time.
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
class Time;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(time) {}

    void schedule(Behaviour& owner, void (Behaviour::*method)(), double seconds);
    void cancelAll(const Behaviour& owner);
    // Runs the calls that are due, earliest first (ties in the order they were scheduled).
    void runDue();
    int pendingCount() const { return static_cast<int>(calls_.size()); }

private:
    struct Call {
        double due;
        std::uint64_t sequence;
        Behaviour* owner;
        void (Behaviour::*method)();
    };
    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Call> dueNow_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
