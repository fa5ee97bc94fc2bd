// The trigger pass with the calls the game needs, at the ceiling population, fed by recorded trajectories;
// and heap allocations per step once warmed up.
#include "AllocationCounter.h"
#include "SnakeTrajectories.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"

#include <benchmark/benchmark.h>

namespace {

// Stands for a head's collision rules or a brain's sensing: counts what it is told.
class ContactCounter : public engine::Behaviour {
public:
    void onTriggerEnter(engine::TriggerVolume&) override { ++enters; }
    void onTriggerStay(engine::TriggerVolume&) override { ++stays; }
    long enters = 0, stays = 0;
};

struct TriggerScene {
    engine::Engine engine{[] {
        engine::EngineConfig c;
        c.fixedFrameTime = 1.0 / 60.0;
        return c;
    }()};
    bench::Trajectories trajectories = bench::makeTrajectories({});
    std::vector<engine::Transform*> placed;

    TriggerScene() {
        const auto& first = trajectories.frames.front();
        constexpr int kHeads = 0, kSensing = 3;
        engine.physics().layers() = bench::gameLayers();
        for (const engine::BroadPhaseProxy& p : first) {
            engine::GameObject& o = engine.createObject("v");
            o.setLayer(p.layer);
            o.addComponent<engine::TriggerVolume>(p.radius);
            if (p.layer == kHeads || p.layer == kSensing) o.addComponent<ContactCounter>();
            o.transform().setPosition({p.x, p.y, p.z});
            placed.push_back(&o.transform());
        }
    }
    void place(std::size_t step) {
        const auto& frame = trajectories.frames[step % trajectories.frames.size()];
        // As in a match: the bodies' segments are moved by their body, which hands each transform its world
        // values with the local ones; heads and sensing volumes are moved through their transforms.
        constexpr int kBodies = 1;
        const glm::quat unturned(1.0f, 0.0f, 0.0f, 0.0f);
        for (std::size_t i = 0; i < trajectories.movingCount; ++i) {
            const glm::vec3 p{frame[i].x, frame[i].y, frame[i].z};
            if (frame[i].layer == kBodies) {
                placed[i]->setLocalPose(p, unturned, p, unturned);
            } else {
                placed[i]->setPosition(p);
            }
        }
    }
};

void BM_TriggerPass(benchmark::State& state) {
    TriggerScene scene;
    for (std::size_t warm = 0; warm < scene.trajectories.frames.size(); ++warm) {
        scene.place(warm);
        scene.engine.physics().step();
    }
    std::size_t step = 0;
    bench::AllocationCount before = bench::allocationsSoFar();
    std::uint64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.place(step++);
        state.ResumeTiming();
        scene.engine.physics().step();
        ++steps;
    }
    const bench::AllocationCount after = bench::allocationsSoFar();
    state.counters["volumes"] = static_cast<double>(scene.engine.physics().volumeCount());
    state.counters["pairs"] = static_cast<double>(scene.engine.physics().pairCount());
    state.counters["allocs_per_step"] = static_cast<double>(after.allocations - before.allocations) / steps;
}
BENCHMARK(BM_TriggerPass)->Unit(benchmark::kMicrosecond);

}  // namespace
