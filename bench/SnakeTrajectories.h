#pragma once
// Snake-shaped motion for broad-phase benchmarks: heads wander over a disc, segments follow one gap behind the
// entry ahead, food lies still, sensing volumes ride on the heads. Positions are recorded per physics step so that
// every broad phase replays exactly the same input.
#include "engine/physics/BroadPhaseGrid.h"

#include <cstdint>
#include <vector>

namespace bench {

struct TrajectorySpec {
    int snakes = 36;
    int segmentsPerSnake = 266;
    int food = 3000;
    int sensingVolumes = 35;
    float arenaRadius = 1000.0f;
    int steps = 120;
    std::uint64_t seed = 7;
};

struct Trajectories {
    // frames[step][volume]; the same volumes in the same order in every step.
    std::vector<std::vector<engine::BroadPhaseProxy>> frames;
    std::vector<std::uint32_t> queryVolumes;  // the sensing volumes and the heads
    std::size_t movingCount = 0;              // volumes that move (everything but food)
};

Trajectories makeTrajectories(const TrajectorySpec& spec);

// The layers of the recorded volumes (0 heads, 1 bodies, 2 food, 3 sensing) and which meet, as in the game:
// heads meet heads, bodies and food; sensing volumes meet bodies, heads and food; bodies and food meet nothing else.
engine::LayerMatrix gameLayers();

}  // namespace bench
