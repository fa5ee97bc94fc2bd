// The broad phase alone: the engine's grid against Box2D's dynamic tree on the same recorded trajectories, with
// a check that both find the same overlapping pairs.
#include "SnakeTrajectories.h"

#include "engine/physics/BroadPhaseGrid.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using bench::Trajectories;
using engine::BroadPhaseProxy;

const Trajectories& trajectories(int snakes, int segments) {
    static std::map<std::pair<int, int>, Trajectories> cache;
    auto key = std::make_pair(snakes, segments);
    auto it = cache.find(key);
    if (it == cache.end()) {
        bench::TrajectorySpec spec;
        spec.snakes = snakes;
        spec.segmentsPerSnake = segments;
        spec.sensingVolumes = snakes - 1;
        spec.food = 3000 * snakes / 36;
        spec.arenaRadius = 1000.0f * std::sqrt(static_cast<float>(snakes) / 36.0f);
        it = cache.emplace(key, bench::makeTrajectories(spec)).first;
    }
    return it->second;
}

b2AABB boundsOf(const BroadPhaseProxy& p) {
    b2AABB box;
    box.lowerBound.Set(p.x - p.radius, p.z - p.radius);
    box.upperBound.Set(p.x + p.radius, p.z + p.radius);
    return box;
}

// In the arena's plane, as the grid decides (heights only order the drawing).
bool overlaps(const BroadPhaseProxy& a, const BroadPhaseProxy& b) {
    const float dx = a.x - b.x, dz = a.z - b.z, r = a.radius + b.radius;
    return dx * dx + dz * dz < r * r;
}

// Box2D's tree holding one proxy per volume, moved every step as a physics world would.
struct TreeBroadPhase {
    b2DynamicTree tree;
    std::vector<int32> ids;
    explicit TreeBroadPhase(const std::vector<BroadPhaseProxy>& first) {
        for (std::size_t i = 0; i < first.size(); ++i) {
            ids.push_back(tree.CreateProxy(boundsOf(first[i]), reinterpret_cast<void*>(i)));
        }
    }
    void move(const std::vector<BroadPhaseProxy>& previous, const std::vector<BroadPhaseProxy>& now,
              std::size_t moving) {
        for (std::size_t i = 0; i < moving; ++i) {
            const b2Vec2 displacement(now[i].x - previous[i].x, now[i].z - previous[i].z);
            tree.MoveProxy(ids[i], boundsOf(now[i]), displacement);
        }
    }
    struct Collector {
        const std::vector<BroadPhaseProxy>* frame;
        std::uint32_t self;
        std::vector<std::uint64_t>* pairs;
        const b2DynamicTree* tree;
        const engine::LayerMatrix* layers;
        bool QueryCallback(int32 node) {
            const auto other = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tree->GetUserData(node)));
            const BroadPhaseProxy& a = (*frame)[self];
            const BroadPhaseProxy& b = (*frame)[other];
            if (other != self && layers->meets(a.layer, b.layer) && overlaps(a, b)) {
                pairs->push_back(self < other ? (std::uint64_t(self) << 32 | other)
                                              : (std::uint64_t(other) << 32 | self));
            }
            return true;
        }
    };
    void query(const std::vector<BroadPhaseProxy>& frame, std::uint32_t volume, std::vector<std::uint64_t>& pairs,
               const engine::LayerMatrix& layers) const {
        Collector c{&frame, volume, &pairs, &tree, &layers};
        tree.Query(&c, boundsOf(frame[volume]));
    }
};

std::vector<std::uint32_t> movingSlots(const Trajectories& t) {
    std::vector<std::uint32_t> moving(t.movingCount);
    for (std::uint32_t i = 0; i < moving.size(); ++i) moving[i] = i;
    return moving;
}

// As the trigger pass calls it: each snake's segments a run of slots whose places their body writes, the heads
// and sensing volumes said to have moved, the food lying still.
struct BodyRuns {
    std::vector<std::vector<std::uint32_t>> slots;  // by snake
    std::vector<engine::BroadPhaseRun> runs;
    std::vector<std::uint32_t> moved;  // the moving volumes outside the runs
    explicit BodyRuns(const Trajectories& t) {
        constexpr int kHeads = 0, kBodies = 1;
        const auto& frame = t.frames.front();
        for (std::uint32_t i = 0; i < t.movingCount; ++i) {
            if (frame[i].layer == kHeads) slots.emplace_back();
            if (frame[i].layer == kBodies) {
                slots.back().push_back(i);
            } else {
                moved.push_back(i);
            }
        }
        for (const auto& s : slots) {
            // Never changed: a grid's first call reads every run.
            runs.push_back({s.data(), static_cast<std::uint32_t>(s.size()), 1u << kBodies,
                            s.empty() ? 0.0f : frame[s.front()].radius, false});
        }
    }
};

// Both broad phases must report the same pairs, with every layer meeting every layer and with the game's layers:
// the grid built from scratch on the last frame, and the grid kept through every frame with only the moving
// volumes said to have moved (as the trigger pass calls it).
void checkSamePairs(const Trajectories& t, const engine::LayerMatrix& layers) {
    const auto& frame = t.frames.back();
    engine::BroadPhaseGrid grid, kept, inRuns;
    std::vector<std::uint64_t> fromGrid, fromKept, fromRuns, fromTree;
    grid.findPairs(frame, layers, fromGrid);
    const std::vector<std::uint32_t> moving = movingSlots(t);
    const BodyRuns bodies(t);
    std::vector<engine::BroadPhaseProxy> volumes;
    for (const auto& f : t.frames) {
        volumes = f;
        kept.findPairs(volumes, moving, layers, fromKept);
        inRuns.findPairs(volumes, bodies.moved, layers, fromRuns, bodies.runs);
    }
    TreeBroadPhase tree(t.frames.front());
    for (std::size_t s = 1; s < t.frames.size(); ++s) tree.move(t.frames[s - 1], t.frames[s], t.movingCount);
    for (std::uint32_t i = 0; i < frame.size(); ++i) tree.query(frame, i, fromTree, layers);
    std::sort(fromGrid.begin(), fromGrid.end());
    std::sort(fromKept.begin(), fromKept.end());
    std::sort(fromRuns.begin(), fromRuns.end());
    std::sort(fromTree.begin(), fromTree.end());
    fromTree.erase(std::unique(fromTree.begin(), fromTree.end()), fromTree.end());
    if (fromGrid != fromTree || fromKept != fromTree || fromRuns != fromTree) {
        std::fprintf(stderr, "broad phases disagree: grid %zu pairs, kept grid %zu, in runs %zu, tree %zu pairs\n",
                     fromGrid.size(), fromKept.size(), fromRuns.size(), fromTree.size());
        std::abort();
    }
}

void BM_GridFindPairs(benchmark::State& state) {
    const Trajectories& t = trajectories(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    checkSamePairs(t, engine::LayerMatrix{});
    const engine::LayerMatrix layers = bench::gameLayers();
    checkSamePairs(t, layers);
    // As the trigger pass keeps them: one array of every volume, the moving ones placed anew each step (the
    // bodies' segments as runs, the rest said to have moved), the food lying still.
    engine::BroadPhaseGrid grid;
    std::vector<std::uint64_t> pairs;
    const BodyRuns bodies(t);
    std::vector<engine::BroadPhaseProxy> volumes = t.frames[0];
    grid.findPairs(volumes, bodies.runs, layers, pairs);
    std::size_t step = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy_n(t.frames[step].begin(), t.movingCount, volumes.begin());
        state.ResumeTiming();
        grid.findPairs(volumes, bodies.moved, layers, pairs, bodies.runs);
        benchmark::DoNotOptimize(pairs.data());
        step = (step + 1) % t.frames.size();
    }
    state.counters["volumes"] = static_cast<double>(t.frames[0].size());
    state.counters["resting_builds"] = static_cast<double>(grid.restingBuilds());
    state.counters["ns_per_volume"] = benchmark::Counter(static_cast<double>(t.frames[0].size()),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void BM_Box2DMoveProxy(benchmark::State& state) {
    const Trajectories& t = trajectories(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TreeBroadPhase tree(t.frames.front());
    std::size_t step = 1;
    for (auto _ : state) {
        tree.move(t.frames[step - 1], t.frames[step], t.movingCount);
        step = step + 1 < t.frames.size() ? step + 1 : 1;
        if (step == 1) {
            state.PauseTiming();
            tree.move(t.frames.back(), t.frames.front(), t.movingCount);
            state.ResumeTiming();
        }
    }
    state.counters["ns_per_moving_volume"] = benchmark::Counter(static_cast<double>(t.movingCount),
                                                                benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

void BM_GridQueries(benchmark::State& state) {
    const Trajectories& t = trajectories(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::BroadPhaseGrid grid;
    std::vector<std::uint64_t> pairs;
    const std::vector<std::uint32_t> moving = movingSlots(t);
    grid.findPairs(t.frames.front(), engine::LayerMatrix{}, pairs);
    // Two steps more: the food, seen lying still, goes to the resting grid as in a match.
    grid.findPairs(t.frames.back(), moving, engine::LayerMatrix{}, pairs);
    grid.findPairs(t.frames.back(), moving, engine::LayerMatrix{}, pairs);
    std::vector<std::uint32_t> found;
    for (auto _ : state) {
        found.clear();
        for (std::uint32_t q : t.queryVolumes) grid.query(t.frames.back()[q], found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["queries"] = static_cast<double>(t.queryVolumes.size());
}

void BM_Box2DQueries(benchmark::State& state) {
    const Trajectories& t = trajectories(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TreeBroadPhase tree(t.frames.front());
    for (std::size_t s = 1; s < t.frames.size(); ++s) tree.move(t.frames[s - 1], t.frames[s], t.movingCount);
    std::vector<std::uint64_t> pairs;
    const engine::LayerMatrix everything;
    for (auto _ : state) {
        pairs.clear();
        for (std::uint32_t q : t.queryVolumes) tree.query(t.frames.back(), q, pairs, everything);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["queries"] = static_cast<double>(t.queryVolumes.size());
}

// {snakes, segments per snake}: the ceiling (about 9,600 entries) and ten times the snakes.
#define SNAKE_ARGS ->Args({36, 266})->Args({360, 40})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_GridFindPairs) SNAKE_ARGS;
BENCHMARK(BM_Box2DMoveProxy) SNAKE_ARGS;
BENCHMARK(BM_GridQueries) SNAKE_ARGS;
BENCHMARK(BM_Box2DQueries) SNAKE_ARGS;

}  // namespace
