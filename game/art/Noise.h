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
        float frequency = 1.0f;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * value(x * frequency, y * frequency, period);
            total += weight;
            weight *= 0.5f;
            frequency *= 2.0f;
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
        const float topLeft = at(ix, iy), topRight = at(ix + 1, iy), bottomLeft = at(ix, iy + 1),
                    bottomRight = at(ix + 1, iy + 1);
        return (topLeft + (topRight - topLeft) * tx) +
               ((bottomLeft + (bottomRight - bottomLeft) * tx) - (topLeft + (topRight - topLeft) * tx)) * ty;
    }
    static int floorInt(float coordinate) {
        const int i = static_cast<int>(coordinate);
        return static_cast<float>(i) > coordinate ? i - 1 : i;
    }
    static int wrap(int i, int period) {
        const int cell = i % period;
        return cell < 0 ? cell + period : cell;
    }
    static float smooth(float fraction) {
        return fraction * fraction * fraction * (fraction * (fraction * 6.0f - 15.0f) + 10.0f);
    }

    int period_;
    std::uint32_t seed_;
};
