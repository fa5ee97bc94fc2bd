#pragma once
// Building blocks for the generated sounds: oscillators whose phase is in turns (0..1), band-limited saw and
// square (PolyBLEP, so high notes do not alias harshly), white noise from a fixed sequence, envelopes, a one-pole
// filter, and the float-to-int16 conversion with a set peak level.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

class Synth {
public:
    static constexpr int rate = 44100;
    static constexpr float twoPi = 6.28318531f;

    // Keeps a phase in [0, 1) after a step of less than one turn (cheaper than floor in the inner loops).
    static float wrap(float phase) { return phase >= 1.0f ? phase - 1.0f : phase; }
    // Fractional part; int conversion instead of floor, which is a library call on plain x86-64.
    static float fraction(float x) {
        int i = static_cast<int>(x);
        if (static_cast<float>(i) > x) --i;
        return x - static_cast<float>(i);
    }

    static float hz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

    // Sine from a table: cheap enough for whole music loops.
    static float sine(float phase) {
        static const std::array<float, tableSize + 1> table = [] {
            std::array<float, tableSize + 1> values{};
            for (int i = 0; i <= tableSize; ++i) {
                values[static_cast<std::size_t>(i)] = static_cast<float>(
                    std::sin(static_cast<double>(i) * 6.283185307179586 / tableSize));
            }
            return values;
        }();
        const float position = fraction(phase) * static_cast<float>(tableSize);
        const int index = std::min(static_cast<int>(position), tableSize - 1);
        const float between = position - static_cast<float>(index);
        return table[static_cast<std::size_t>(index)] +
               (table[static_cast<std::size_t>(index) + 1] - table[static_cast<std::size_t>(index)]) * between;
    }
    static float saw(float phase, float dt) { return 2.0f * phase - 1.0f - blep(phase, dt); }
    static float square(float phase, float dt) {
        float level = phase < 0.5f ? 1.0f : -1.0f;
        level += blep(phase, dt);
        return level - blep(wrap(phase + 0.5f), dt);
    }
    static float triangle(float phase) { return 1.0f - 4.0f * std::abs(phase - 0.5f); }

    // Attack, decay to a sustain level, release at the end of `length` seconds; time in seconds from the note's start.
    static float adsr(float time, float length, float attack, float decay, float sustain, float release) {
        if (time < 0.0f) return 0.0f;
        float level = time < attack           ? time / attack
                      : time < attack + decay ? 1.0f - (1.0f - sustain) * (time - attack) / decay
                                              : sustain;
        if (time > length - release) level *= std::max(0.0f, (length - time) / release);
        return level;
    }

    // One-pole low-pass coefficient for a cutoff frequency.
    static float lowpass(float cutoffHz) { return 1.0f - std::exp(-twoPi * cutoffHz / static_cast<float>(rate)); }

    // Scales so the loudest sample sits at `peak` (of full scale), then rounds to int16.
    static std::vector<std::int16_t> toPcm(const std::vector<float>& signal, float peak) {
        float loudest = 0.0f;
        for (float sample : signal) loudest = std::max(loudest, std::abs(sample));
        const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
        std::vector<std::int16_t> out(signal.size());
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const float sample = std::clamp(signal[i] * scale, -1.0f, 1.0f) * 32767.0f;
            out[i] = static_cast<std::int16_t>(sample >= 0.0f ? static_cast<int>(sample + 0.5f)
                                                              : -static_cast<int>(0.5f - sample));
        }
        return out;
    }

private:
    static constexpr int tableSize = 4096;

    static float blep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
};

// White noise in -1..1 from a fixed sequence per seed.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};
