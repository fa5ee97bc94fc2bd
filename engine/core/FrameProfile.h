#pragma once
// Optional wall time per phase of the frame, for benchmarks and profiling. The engine reads the clock only while
// a profile is plugged in (Engine::setFrameProfile); otherwise each phase boundary costs one test of a pointer.
#include <array>
#include <chrono>
#include <cstdint>

namespace engine {

class FrameProfile {
public:
    enum Phase : int {
        Time,
        Input,
        FixedUpdate,  // fixedUpdate and the starts before each physics step
        Triggers,     // the trigger pass: broad phase, enter and stay dispatch
        Update,       // start and update
        Routines,     // routines, scheduled calls, platform services
        LateUpdate,
        Render,
        EndOfFrame,  // routines waiting for the end of the frame
        Removals,    // removals, scene change, commits, sounds, the end-of-frame service
        kPhases
    };
    static const char* name(int phase);

    std::array<std::uint64_t, kPhases> nanoseconds{};
    std::uint64_t frames = 0;

    void reset() {
        nanoseconds.fill(0);
        frames = 0;
    }
    std::uint64_t total() const {
        std::uint64_t sum = 0;
        for (std::uint64_t n : nanoseconds) sum += n;
        return sum;
    }
};

// Charges the time since the last mark to a phase; does nothing without a profile.
class FrameProfileClock {
public:
    explicit FrameProfileClock(FrameProfile* profile) : profile_(profile) {
        if (profile_) last_ = std::chrono::steady_clock::now();
    }
    void mark(FrameProfile::Phase phase) {
        if (!profile_) return;
        const auto now = std::chrono::steady_clock::now();
        profile_->nanoseconds[phase] += static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count());
        last_ = now;
    }
    void endFrame() {
        if (profile_) ++profile_->frames;
    }

private:
    FrameProfile* profile_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace engine
