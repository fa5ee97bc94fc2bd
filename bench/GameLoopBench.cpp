// The frame loop itself: hook dispatch cost per object, heap allocations per frame once warmed up, and the
// physics catch-up after long frames (scripted frame-time traces).
#include "AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// The least a useful hook does: read the transform, move it along x by the frame's time and write
// it back.
class Drifter : public engine::Behaviour {
public:
    void update() override {
        glm::vec3 p = transform().localPosition();
        p.x += engine().time().deltaTime();
        transform().setLocalPosition(p);
    }
};

void BM_UpdateHookPerObject(benchmark::State& state) {
    engine::EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    engine::Engine engine(config);
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) engine.createObject("o").addComponent<Drifter>();
    // Ten untimed steps let first-use work and buffer growth happen before the allocations are
    // counted.
    for (int warm = 0; warm < 10; ++warm) engine.step();
    const bench::AllocationCount before = bench::allocationsSoFar();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine.step();
        ++frames;
    }
    const bench::AllocationCount after = bench::allocationsSoFar();
    // Comes out as seconds per object and takes in the whole step, not just the call of the hook.
    state.counters["ns_per_object"] = benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(after.allocations - before.allocations) / frames;
}
BENCHMARK(BM_UpdateHookPerObject)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Most physics steps any frame of a trace takes.
void BM_PhysicsCatchUp(benchmark::State& state) {
    struct Trace {
        const char* name;
        std::vector<double> frames;
    };
    std::vector<Trace> traces;
    traces.push_back({"steady", std::vector<double>(600, 1.0 / 60.0)});
    std::vector<double> hitch(300, 1.0 / 60.0);
    // A single frame of one second in the middle of steady ones, which asks for the largest
    // catch-up.
    hitch[150] = 1.0;
    traces.push_back({"hitch", hitch});
    traces.push_back({"30fps", std::vector<double>(300, 1.0 / 30.0)});
    std::vector<double> jitter;
    // Frame times swing between half and one and a half times 1/60 s, about 8.3 to 25 ms.
    for (int i = 0; i < 600; ++i) jitter.push_back(1.0 / 60.0 * (1.0 + 0.5 * std::sin(i * 1.7)));
    traces.push_back({"jitter", jitter});
    int worst = 0;
    for (auto _ : state) {
        for (const Trace& t : traces) {
            // A new clock for each trace, so no time left over from one trace adds steps to the
            // next.
            engine::Time time;
            for (double dt : t.frames) {
                // The length has to be set before beginFrame, which starts the frame whose steps
                // are then taken.
                time.setFixedFrameTime(dt);
                time.beginFrame();
                worst = std::max(worst, time.takePhysicsSteps());
            }
        }
    }
    state.counters["max_steps_per_frame"] = worst;
}
// One pass is enough: the traces are scripted, and the result is the step count, not the time.
BENCHMARK(BM_PhysicsCatchUp)->Iterations(1);

}  // namespace
