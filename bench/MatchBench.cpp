// The whole frame of a real match, headless: the match scene with the autopilot, after ten simulated seconds of
// warm-up. Figures: nanoseconds per entry (snake entries and food items) per frame, simulated seconds per wall
// second, the share of each phase of the frame, heap allocations per frame.
//
// Shapes: the scene's own population and food; every snake held at 266 entries with 3,000 food (the ceiling);
// ten and a hundred times the computer-driven snakes and food on an arena of the same density.
#include "AllocationCounter.h"
#include "MatchRun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace bench {

// One measured frame; kept out of line so that callgrind can collect exactly these (--toggle-collect).
__attribute__((noinline)) void measuredMatchFrame(engine::Engine& engine) { engine.step(); }

}  // namespace bench

namespace {

using bench::MatchShape;

constexpr int kWarmUpFrames = 600;  // ten simulated seconds

void runMatch(benchmark::State& state, const MatchShape& shape) {
    bench::MatchRun run(shape);
    run.frames(kWarmUpFrames);
    engine::FrameProfile profile;
    run.engine().setFrameProfile(&profile);
    const std::uint64_t entriesBefore = run.entries();
    const int deathsBefore = run.playerDeaths();
    const bench::AllocationCount before = bench::allocationsSoFar();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        bench::measuredMatchFrame(run.engine());
        ++frames;
    }
    const bench::AllocationCount after = bench::allocationsSoFar();
    run.engine().setFrameProfile(nullptr);
    const double entries = 0.5 * static_cast<double>(entriesBefore + run.entries());
    state.counters["entries"] = entries;
    state.counters["snakes"] = run.snakes();
    state.counters["food"] = static_cast<double>(run.foodItems());
    state.counters["ns_per_entry"] = benchmark::Counter(entries, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
    // Simulated seconds per wall second: 1/60 s per frame against the frame's wall time.
    const double wallSeconds = static_cast<double>(profile.total()) * 1e-9;
    state.counters["x_realtime"] = wallSeconds > 0 ? (static_cast<double>(frames) / 60.0) / wallSeconds : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(after.allocations - before.allocations) / frames;
    state.counters["player_deaths"] = run.playerDeaths() - deathsBefore;
    const double total = static_cast<double>(profile.total());
    for (int p = 0; p < engine::FrameProfile::kPhases; ++p) {
        const double share = total > 0 ? static_cast<double>(profile.nanoseconds[static_cast<std::size_t>(p)]) / total
                                       : 0;
        if (share >= 0.005) state.counters[std::string("%") + engine::FrameProfile::name(p)] = 100.0 * share;
    }
}

void BM_MatchDefault(benchmark::State& state) { runMatch(state, {}); }
void BM_MatchCeiling(benchmark::State& state) {
    MatchShape shape;
    shape.heldEntries = 266;
    shape.foodRounds = 500;  // 500 × 6 + 15 boosters: about 3,000 items
    runMatch(state, shape);
}
void BM_MatchScaled(benchmark::State& state) {
    MatchShape shape;
    shape.populationFactor = static_cast<int>(state.range(0));
    runMatch(state, shape);
}

// Heap allocations in the frames of a default match that create no object and remove none, over 600 frames
// after the warm-up.
void BM_MatchAllocationsWithoutCreation(benchmark::State& state) {
    bench::MatchRun run({});
    run.frames(kWarmUpFrames);
    std::uint64_t quietFrames = 0, quietAllocations = 0, busyFrames = 0;
    for (auto _ : state) {
        for (int f = 0; f < 600; ++f) {
            const std::size_t objectsBefore = run.engine().world().objectCount();
            const std::uint64_t createdBefore = run.engine().world().objectsCreated();
            const bench::AllocationCount before = bench::allocationsSoFar();
            run.engine().step();
            const bench::AllocationCount after = bench::allocationsSoFar();
            if (run.engine().world().objectCount() == objectsBefore &&
                run.engine().world().objectsCreated() == createdBefore) {
                ++quietFrames;
                quietAllocations += after.allocations - before.allocations;
            } else {
                ++busyFrames;
            }
        }
    }
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["frames_with_creation"] = static_cast<double>(busyFrames);
    state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quietAllocations) /
                                                                 static_cast<double>(quietFrames)
                                                           : 0.0;
}

BENCHMARK(BM_MatchAllocationsWithoutCreation)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchDefault)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchCeiling)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchScaled)->Arg(10)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchScaled)->Arg(100)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
