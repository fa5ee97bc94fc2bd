// Heap bytes per body segment: snakes of 10,000 segments in all, built from the game's own segment template,
// minus what the heap held before, divided by 10,000.
#include "AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/ArenaLayers.h"
#include "game/scenes/SnakeTemplates.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void BM_HeapBytesPerSegment(benchmark::State& state) {
    constexpr int kSegments = 10000, kSnakes = 40;
    double bytesPerSegment = 0, allocationsPerSegment = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.fixedFrameTime = 1.0 / 60.0;
        engine::Engine engine(config);
        ArenaLayers::configure(engine.physics().layers());
        const engine::ObjectTemplate segment = SnakeTemplates::segment();
        std::vector<engine::GameObject*> roots;
        for (int s = 0; s < kSnakes; ++s) roots.push_back(&engine.createObject("snake"));
        engine.step();
        const bench::AllocationCount before = bench::allocationsSoFar();
        // Snakes side by side, segments one gap apart along each, as bodies lie in the arena.
        for (int i = 0; i < kSegments; ++i) {
            const int snake = i % kSnakes, place = i / kSnakes;
            // With COIL_BENCH_ALLOCATION_STACKS set, one segment's allocations print where they come from.
            std::optional<bench::AllocationStacks> stacks;
            if (i == kSegments / 2) stacks.emplace();
            engine.instantiate(segment, {2.5f * static_cast<float>(place), 0.0f, 20.0f * static_cast<float>(snake)},
                               glm::quat(1, 0, 0, 0), &roots[static_cast<std::size_t>(snake)]->transform());
        }
        engine.step();  // starts run; the per-hook lists settle
        const bench::AllocationCount after = bench::allocationsSoFar();
        bytesPerSegment = static_cast<double>(after.liveBytes - before.liveBytes) / kSegments;
        allocationsPerSegment = static_cast<double>(after.allocations - before.allocations) / kSegments;
    }
    state.counters["heap_bytes_per_segment"] = bytesPerSegment;
    state.counters["allocations_per_segment"] = allocationsPerSegment;
}
BENCHMARK(BM_HeapBytesPerSegment)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
