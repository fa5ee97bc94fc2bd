#pragma once
// One seedable source of random numbers for the game: integers, reals and points in the ball, on the sphere and in
// the disc. The generator is xoshiro256** seeded through splitmix64, and every mapping from bits to values is done
// here with integer arithmetic and single IEEE float operations (no std::uniform_*_distribution, whose output
// differs between standard libraries, and no sin/cos, whose last bits differ between math libraries), so one seed
// gives the same sequence on every platform.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t defaultSeed = 0x5EED'C011'A7E4'A000ull;

    explicit Random(std::uint64_t seed = defaultSeed) { this->seed(seed); }

    // Restarts the sequence; the same seed always gives the same sequence.
    void seed(std::uint64_t seed);

    // Integer in [a, b): b is never returned. When b <= a the range is empty and a is returned (no draw is made).
    // Unbiased: every value of the range is equally likely.
    int range(int a, int b);

    // Real in [a, b] with both ends possible: a 24-bit draw k gives t = k / (2^24 - 1), so t is exactly 0 for k = 0
    // and exactly 1 for k = 2^24 - 1, and the result is a*(1-t) + b*t, which is a at t = 0 and b at t = 1.
    // When b < a the result lies in [b, a] the same way (a at t = 0, b at t = 1).
    float range(float a, float b);

    // Real in [0, 1], both ends possible (the t above).
    float value();

    // Uniform in the ball of radius 1 (length <= 1).
    glm::vec3 insideUnitSphere();
    // Uniform on the sphere of radius 1 (length 1 up to float rounding).
    glm::vec3 onUnitSphere();
    // Uniform in the disc of radius 1 (length <= 1).
    glm::vec2 insideUnitCircle();

    // The generator's whole state: taken when a match starts, given back when its recording is played.
    using State = std::array<std::uint64_t, 4>;
    const State& state() const { return state_; }
    void setState(const State& state) { state_ = state; }

    // The raw 64-bit output of the generator.
    std::uint64_t nextBits();

    // The mappings behind range(float, float) and value(), for a 24-bit draw k (higher bits are ignored);
    // public so that tests can check the ends exactly.
    static float unitFromBits(std::uint32_t k);
    static float rangeFromBits(float a, float b, std::uint32_t k);

private:
    std::uint32_t nextBits24() { return static_cast<std::uint32_t>(nextBits() >> 40); }

    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
