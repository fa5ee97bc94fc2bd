/*
 * Simulates wandering snakes with a seeded random generator and records their volumes as one proxy
 * list per step. Start poses and food are drawn first, then a warm-up runs unrecorded, then each
 * step advances the snakes and copies their entries out. Each frame holds the snakes in order,
 * head before segments, then sensing volumes, then food, so an index means the same volume in
 * every frame.
 */
#include "SnakeTrajectories.h"

#include "engine/core/Random.h"

#include <cmath>

namespace bench {

namespace {
struct Entry {
    float x, z, dirX, dirZ;
};
// Seconds per step; at kHeadSpeed a head covers 20 × 0.02 = 0.4 units a step.
constexpr float kStep = 0.02f;
constexpr float kHeadSpeed = 20.0f;
constexpr float kGap = 2.5f;
constexpr float kHeadRadius = 1.5f, kSegmentRadius = 1.25f, kFoodRadius = 0.8f, kSensingRadius = 20.0f;
}  // namespace

Trajectories makeTrajectories(const TrajectorySpec& spec) {
    // One generator serves starts, food and steering, so reordering or adding draws changes the
    // whole recording for a given seed.
    engine::Random random(spec.seed);
    std::vector<std::vector<Entry>> snakes(spec.snakes);
    std::vector<float> heading(spec.snakes);
    for (int s = 0; s < spec.snakes; ++s) {
        const glm::vec2 start = random.insideUnitCircle() * (0.9f * spec.arenaRadius);
        heading[s] = random.range(0.0f, 6.2831853f);
        const float dx = std::cos(heading[s]), dz = std::sin(heading[s]);
        for (int k = 0; k <= spec.segmentsPerSnake; ++k) {
            snakes[s].push_back({start.x - dx * kGap * k, start.y - dz * kGap * k, dx, dz});
        }
    }
    std::vector<engine::BroadPhaseProxy> food;
    for (int f = 0; f < spec.food; ++f) {
        const glm::vec2 at = random.insideUnitCircle() * spec.arenaRadius;
        food.push_back({at.x, 0.0f, at.y, kFoodRadius, 2});
    }

    // Moves every snake one step, front to back: each segment chases the entry ahead at its
    // already updated place. It closes half the distance to a point kGap behind that entry, so a
    // segment 1 unit off ends 0.5 off.
    auto advance = [&] {
        for (int s = 0; s < spec.snakes; ++s) {
            std::vector<Entry>& body = snakes[s];
            Entry& head = body[0];
            heading[s] += random.range(-0.15f, 0.15f);
            if (head.x * head.x + head.z * head.z > spec.arenaRadius * spec.arenaRadius) {
                // Replaces the random turn, though its draw is already spent.
                heading[s] = std::atan2(-head.z, -head.x);  // back toward the centre
            }
            head.dirX = std::cos(heading[s]);
            head.dirZ = std::sin(heading[s]);
            head.x += head.dirX * kHeadSpeed * kStep;
            head.z += head.dirZ * kHeadSpeed * kStep;
            for (std::size_t k = 1; k < body.size(); ++k) {
                const Entry& ahead = body[k - 1];
                Entry& e = body[k];
                const float tx = ahead.x - ahead.dirX * kGap, tz = ahead.z - ahead.dirZ * kGap;
                e.x += (tx - e.x) * 0.5f;
                e.z += (tz - e.z) * 0.5f;
                const float dx = ahead.x - e.x, dz = ahead.z - e.z, len = std::sqrt(dx * dx + dz * dz);
                // Coinciding entries keep the old direction instead of dividing by zero.
                if (len > 1e-5f) {
                    e.dirX = dx / len;
                    e.dirZ = dz / len;
                }
            }
        }
    };

    Trajectories out;
    for (int warm = 0; warm < 50; ++warm) advance();
    for (int step = 0; step < spec.steps; ++step) {
        advance();
        std::vector<engine::BroadPhaseProxy> frame;
        // Refilled every step with the same indexes, since the layout never changes.
        out.queryVolumes.clear();
        for (int s = 0; s < spec.snakes; ++s) {
            const std::vector<Entry>& body = snakes[s];
            out.queryVolumes.push_back(static_cast<std::uint32_t>(frame.size()));
            frame.push_back({body[0].x, 0.0f, body[0].z, kHeadRadius, 0});
            for (std::size_t k = 1; k < body.size(); ++k) {
                frame.push_back({body[k].x, -0.01f * static_cast<float>(k), body[k].z, kSegmentRadius, 1});
            }
        }
        // Volume v rides on head v, so there are never more than snakes; with the defaults the
        // last of 36 snakes has none.
        for (int v = 0; v < spec.sensingVolumes && v < spec.snakes; ++v) {
            out.queryVolumes.push_back(static_cast<std::uint32_t>(frame.size()));
            const Entry& head = snakes[v][0];
            frame.push_back({head.x, 0.0f, head.z, kSensingRadius, 3});
        }
        // Taken before food is appended, so the moving volumes are exactly the indexes below it.
        out.movingCount = frame.size();
        frame.insert(frame.end(), food.begin(), food.end());
        out.frames.push_back(std::move(frame));
    }
    return out;
}

engine::LayerMatrix gameLayers() {
    // Must match the layer numbers makeTrajectories writes into the proxies.
    constexpr int kHeads = 0, kBodies = 1, kFood = 2, kSensing = 3;
    engine::LayerMatrix layers;
    layers.ignoreAll();
    layers.setCollision(kHeads, kBodies, true);
    layers.setCollision(kHeads, kHeads, true);
    layers.setCollision(kHeads, kFood, true);
    layers.setCollision(kSensing, kBodies, true);
    layers.setCollision(kSensing, kHeads, true);
    layers.setCollision(kSensing, kFood, true);
    return layers;
}

}  // namespace bench
