#pragma once
// The engine setup every test starts from: frames of a fixed length, so a test sees the same frames on a fast
// machine and a slow one (and under the sanitizers), and one seed, so the same random numbers come out. Tests
// that compare seeds (recorded and pinned matches) pass their own. The preferences stay in memory unless a test
// sets a data folder.
#include "engine/core/Engine.h"

#include <cstdint>

namespace testing_support {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 77;

inline engine::EngineConfig testConfig(double frameTime = kFrameTime, std::uint64_t seed = kSeed) {
    engine::EngineConfig config;
    config.fixedFrameTime = frameTime;
    config.seed = seed;
    return config;
}

}  // namespace testing_support
