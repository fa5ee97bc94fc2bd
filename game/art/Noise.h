#pragma once
// Smooth value noise that repeats with a whole-number period, so textures made from it tile without a seam.
#include "game/art/ArtRandom.h"

#include <cmath>
#include <cstdint>

class Noise {
public:
    // period: lattice cells before the pattern repeats (at frequency 1); seed picks the pattern.
    Noise(int period, std::uint32_t seed) : period_(period > 0 ? period : 1), seed_(seed) {}

    // Value in [0, 1] at (x, y) in lattice units; repeats every period_ units.
    float value(float x, float y) const { return value(x, y, period_); }

    // Fractal sum of octaves (each twice the frequency, half the weight), in [0, 1]; repeats every period_ units.
    float fbm(float x, float y, int octaves) const {
        float sum = 0.0f, weight = 0.5f, total = 0.0f;
        int period = period_;
        float f = 1.0f;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * value(x * f, y * f, period);
            total += weight;
            weight *= 0.5f;
            f *= 2.0f;
            period *= 2;
        }
        return sum / total;
    }

private:
    float value(float x, float y, int period) const {
        const int ix = floorInt(x), iy = floorInt(y);
        const float fx = static_cast<float>(ix), fy = static_cast<float>(iy);
        const float tx = smooth(x - fx), ty = smooth(y - fy);
        auto at = [&](int i, int j) { return ArtRandom::hash(wrap(i, period), wrap(j, period), seed_); };
        const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }
    static int floorInt(float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    }
    static int wrap(int i, int period) {
        const int m = i % period;
        return m < 0 ? m + period : m;
    }
    static float smooth(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

    int period_;
    std::uint32_t seed_;
};
