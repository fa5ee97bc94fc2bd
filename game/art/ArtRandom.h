#pragma once
// The art's own random numbers: a fixed, portable sequence per seed (standard distributions differ between
// libraries), so every picture and sound comes out byte for byte the same on every machine and every run.
#include <cstdint>

class ArtRandom {
public:
    explicit ArtRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // In [0, n).
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(n)) : 0; }

    // A value in [0, 1) fixed by the integer coordinates and the seed; the lattice of the value noise.
    static float hash(int x, int y, std::uint32_t seed) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                          seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
    }

private:
    std::uint64_t state_;
};
