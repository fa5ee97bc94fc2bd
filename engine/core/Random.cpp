#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::int64_t half24 = std::int64_t{1} << 23;  // the grid of signed coordinates: i / 2^23, i in [-2^23, 2^23)
constexpr std::int64_t unitSquared = half24 * half24;   // radius 1 on that grid, squared

}  // namespace

void Random::seed(std::uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the 256-bit state, which must not be all zero; it never is.
    for (std::uint64_t& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::nextBits() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Lemire's multiply-and-reject: the high half of draw * span is uniform in [0, span) once the few low halves
    // that would favour some values are redrawn.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    std::uint64_t m = (nextBits() >> 32) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = (nextBits() >> 32) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float Random::unitFromBits(std::uint32_t k) {
    // Divided by 2^24 - 1 rather than 2^24 so that the largest draw gives exactly 1.
    return static_cast<float>(k & 0xFFFFFFu) / 16777215.0f;
}

float Random::rangeFromBits(float a, float b, std::uint32_t k) {
    const float t = unitFromBits(k);
    // An explicit fma so that no compiler fuses the multiply and add its own way: the last bit must not depend on
    // the platform. At t = 0 this is exactly a, at t = 1 exactly b.
    const float r = std::fma(b, t, a * (1.0f - t));
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

float Random::range(float a, float b) { return rangeFromBits(a, b, nextBits24()); }

float Random::value() { return unitFromBits(nextBits24()); }

// The point samplers draw integer coordinates on the 2^-23 grid and accept by an exact integer test, so the
// accept/reject decisions (and with them the whole sequence) are the same everywhere.

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const std::int64_t x = static_cast<std::int64_t>(nextBits24()) - half24;
        const std::int64_t y = static_cast<std::int64_t>(nextBits24()) - half24;
        const std::int64_t z = static_cast<std::int64_t>(nextBits24()) - half24;
        if (x * x + y * y + z * z <= unitSquared) {
            return glm::vec3(static_cast<float>(x) * 0x1p-23f, static_cast<float>(y) * 0x1p-23f,
                             static_cast<float>(z) * 0x1p-23f);
        }
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const std::int64_t x = static_cast<std::int64_t>(nextBits24()) - half24;
        const std::int64_t y = static_cast<std::int64_t>(nextBits24()) - half24;
        const std::int64_t z = static_cast<std::int64_t>(nextBits24()) - half24;
        const std::int64_t r2 = x * x + y * y + z * z;
        // A point of the ball has a uniform direction; the tiny inner ball (radius 1/8) is left out so that the
        // division below never works on a few coarse grid steps.
        if (r2 <= unitSquared && r2 >= unitSquared / 64) {
            const double length = std::sqrt(static_cast<double>(r2));  // sqrt and / are exactly rounded
            return glm::vec3(static_cast<float>(static_cast<double>(x) / length),
                             static_cast<float>(static_cast<double>(y) / length),
                             static_cast<float>(static_cast<double>(z) / length));
        }
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const std::int64_t x = static_cast<std::int64_t>(nextBits24()) - half24;
        const std::int64_t y = static_cast<std::int64_t>(nextBits24()) - half24;
        if (x * x + y * y <= unitSquared) {
            return glm::vec2(static_cast<float>(x) * 0x1p-23f, static_cast<float>(y) * 0x1p-23f);
        }
    }
}

}  // namespace engine
