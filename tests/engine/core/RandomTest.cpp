#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Folds a mixed run of every kind of draw into one number, to pin the whole sequence for a seed.
std::uint64_t mixedRunHash(Random& random) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto bits = [](float f) {
        std::uint32_t u;
        static_assert(sizeof u == sizeof f);
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (int i = 0; i < 200; ++i) {
        mix(static_cast<std::uint32_t>(random.range(-1000, 1000)));
        mix(bits(random.range(-3.5f, 9.25f)));
        mix(bits(random.value()));
        const glm::vec3 ball = random.insideUnitSphere();
        const glm::vec3 sphere = random.onUnitSphere();
        const glm::vec2 disc = random.insideUnitCircle();
        for (float f : {ball.x, ball.y, ball.z, sphere.x, sphere.y, sphere.z, disc.x, disc.y}) mix(bits(f));
    }
    return h;
}

TEST(Random, SameSeedGivesTheSameSequenceAndSeedingRestartsIt) {
    Random a(42);
    Random b(42);
    const std::uint64_t first = mixedRunHash(a);
    EXPECT_EQ(first, mixedRunHash(b));
    a.seed(42);
    EXPECT_EQ(first, mixedRunHash(a));
    Random c(43);
    EXPECT_NE(first, mixedRunHash(c));
}

// Golden values: if one of these changes, recorded runs and seeded tests elsewhere no longer replay. They hold on
// every platform because the generator and all mappings use exact integer and IEEE operations only.
TEST(Random, SequenceForAFixedSeedIsPinned) {
    Random random(0);
    EXPECT_EQ(random.nextBits(), 11091344671253066420ull);
    EXPECT_EQ(random.nextBits(), 13793997310169335082ull);
    Random mixed(2024);
    EXPECT_EQ(mixedRunHash(mixed), 10779961244813363032ull);
}

struct IntRangeCase {
    int a;
    int b;
};

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInsideAndNeverYieldsTheUpperBound) {
    const auto [a, b] = GetParam();
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = random.range(a, b);
        if (b <= a) {
            ASSERT_EQ(v, a);
        } else {
            ASSERT_GE(v, a);
            ASSERT_LT(v, b);
        }
        seen.insert(v);
    }
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    if (span > 0 && span <= 16) {
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span) << "every value of a small range comes up";
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRange,
                         testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2}, IntRangeCase{1, 4},
                                         IntRangeCase{-3, 3}, IntRangeCase{0, 7}, IntRangeCase{5, 5},
                                         IntRangeCase{7, 3}, IntRangeCase{INT_MAX - 1, INT_MAX},
                                         IntRangeCase{INT_MIN, INT_MIN + 3}, IntRangeCase{INT_MIN, INT_MAX},
                                         IntRangeCase{250, 1000}));

TEST(Random, UnitMappingReachesBothEndsExactly) {
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFF), 1.0f);
    EXPECT_EQ(Random::unitFromBits(0xFF000000u), 0.0f) << "bits above the 24 used are ignored";
    EXPECT_LT(Random::unitFromBits(0xFFFFFE), 1.0f);
    EXPECT_GT(Random::unitFromBits(1), 0.0f);
}

struct FloatRangeCase {
    float a;
    float b;
};

class RandomFloatRange : public testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, BothEndsAreReachedAndEveryValueIsBetween) {
    const auto [a, b] = GetParam();
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    EXPECT_EQ(Random::rangeFromBits(a, b, 0), a);
    EXPECT_EQ(Random::rangeFromBits(a, b, 0xFFFFFF), b);
    float previous = Random::rangeFromBits(a, b, 0);
    for (std::uint32_t k = 0; k <= 0xFFFFFF; k += 4099) {
        const float v = Random::rangeFromBits(a, b, k);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        // Moving from a towards b as the draw grows: no value is favoured by the mapping folding back.
        if (a <= b) {
            ASSERT_GE(v, previous) << "k=" << k;
        } else {
            ASSERT_LE(v, previous) << "k=" << k;
        }
        previous = v;
    }
    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        const float v = random.range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRange,
                         testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{0.1f, 0.3f},
                                         FloatRangeCase{-5.0f, 5.0f}, FloatRangeCase{3.0f, -2.0f},
                                         FloatRangeCase{2.0f, 2.0f}, FloatRangeCase{-1000.0f, 1000.0f},
                                         FloatRangeCase{1e-3f, 1e30f}, FloatRangeCase{-FLT_MAX, FLT_MAX}));

TEST(Random, ValueStaysInTheUnitInterval) {
    Random random(5);
    for (int i = 0; i < 20000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// Uniformity is checked through the share of points in an inner region, which a wrong radial mapping
// (radius = u instead of its square or cube root, or a normalised cube point) gets visibly wrong.
constexpr int pointDraws = 100000;

TEST(Random, InsideUnitSphereIsUniformInTheBall) {
    Random random(1);
    int inner = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < pointDraws; ++i) {
        const glm::vec3 p = random.insideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        inner += glm::dot(p, p) <= 0.25f ? 1 : 0;
        sum += p;
    }
    EXPECT_NEAR(static_cast<double>(inner) / pointDraws, 1.0 / 8.0, 0.01);  // volume share of radius 1/2
    EXPECT_NEAR(glm::length(sum / static_cast<float>(pointDraws)), 0.0f, 0.01f);
}

TEST(Random, OnUnitSphereIsUniformOnTheSphere) {
    Random random(2);
    int cap = 0;
    int corner = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < pointDraws; ++i) {
        const glm::vec3 p = random.onUnitSphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-6f);
        // On a uniform sphere the height is uniform in [-1, 1], so the cap above 1/2 holds a quarter of the points.
        cap += p.z > 0.5f ? 1 : 0;
        // Normalised cube points crowd towards the cube's corners; a uniform sphere has
        // 2.6 % of its points there, normalised cube points 5.5 %.
        corner += (std::abs(p.x) > 0.5f && std::abs(p.y) > 0.5f && std::abs(p.z) > 0.5f) ? 1 : 0;
        sum += p;
    }
    EXPECT_NEAR(static_cast<double>(cap) / pointDraws, 0.25, 0.01);
    EXPECT_NEAR(static_cast<double>(corner) / pointDraws, 0.0264, 0.005);
    EXPECT_NEAR(glm::length(sum / static_cast<float>(pointDraws)), 0.0f, 0.01f);
}

TEST(Random, InsideUnitCircleIsUniformInTheDisc) {
    Random random(3);
    int inner = 0;
    glm::vec2 sum(0.0f);
    for (int i = 0; i < pointDraws; ++i) {
        const glm::vec2 p = random.insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        inner += glm::dot(p, p) <= 0.25f ? 1 : 0;
        sum += p;
    }
    EXPECT_NEAR(static_cast<double>(inner) / pointDraws, 0.25, 0.01);  // area share of radius 1/2
    EXPECT_NEAR(glm::length(sum / static_cast<float>(pointDraws)), 0.0f, 0.01f);
}

}  // namespace
