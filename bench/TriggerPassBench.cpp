// The trigger pass with the calls the game needs, at the ceiling population, fed by recorded trajectories;
// and heap allocations per step once warmed up.
#include "AllocationCounter.h"
#include "SnakeTrajectories.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/physics/VolumeSpan.h"

#include <benchmark/benchmark.h>

#include <memory>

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
    // As in a match: each snake's segments are a span of the pass, whose places their body hands over.
    std::vector<std::unique_ptr<engine::VolumeSpan>> bodies;
    struct InBody {
        std::uint32_t body, entry;
    };
    std::vector<InBody> inBody;  // by volume; body ~0u for the others

    TriggerScene() {
        const auto& first = trajectories.frames.front();
        constexpr int kHeads = 0, kBodies = 1, kSensing = 3;
        engine.physics().layers() = bench::gameLayers();
        for (const engine::BroadPhaseProxy& p : first) {
            engine::GameObject& o = engine.createObject("v");
            o.setLayer(p.layer);
            auto& volume = o.addComponent<engine::TriggerVolume>(p.radius);
            if (p.layer == kHeads || p.layer == kSensing) o.addComponent<ContactCounter>();
            o.transform().setPosition({p.x, p.y, p.z});
            placed.push_back(&o.transform());
            if (p.layer == kHeads) bodies.push_back(std::make_unique<engine::VolumeSpan>());
            if (p.layer == kBodies) {
                const auto entry = static_cast<std::uint32_t>(bodies.back()->size());
                bodies.back()->assign(entry, &volume);
                inBody.push_back({static_cast<std::uint32_t>(bodies.size() - 1), entry});
            } else {
                inBody.push_back({~0u, 0});
            }
        }
    }
    void place(std::size_t step) {
        const auto& frame = trajectories.frames[step % trajectories.frames.size()];
        // The bodies' segments are placed by their body; heads and sensing volumes are moved through their
        // transforms.
        for (std::size_t i = 0; i < trajectories.movingCount; ++i) {
            if (inBody[i].body != ~0u) {
                bodies[inBody[i].body]->place(inBody[i].entry, frame[i].x, frame[i].z);
            } else {
                placed[i]->setPosition({frame[i].x, frame[i].y, frame[i].z});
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
