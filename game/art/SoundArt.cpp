#include "game/art/SoundArt.h"

#include "game/art/MusicArt.h"
#include "game/art/ParallelMake.h"
#include "game/art/Synth.h"

#include <cmath>

namespace {

constexpr float sr = static_cast<float>(Synth::rate);

std::vector<float> silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * sr), 0.0f); }

engine::PcmBuffer mono(const std::vector<float>& signal, float peak) {
    engine::PcmBuffer out;
    out.sampleRate = Synth::rate;
    out.channels = 1;
    out.samples = Synth::toPcm(signal, peak);
    return out;
}

// A few milliseconds of fade at both ends, so no sound starts or stops with a click.
void softEnds(std::vector<float>& s, float seconds = 0.003f) {
    const std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * sr));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

// A bell-like tone (sine with soft upper partials) decaying exponentially, added into s from `start` seconds.
void chime(std::vector<float>& s, float start, float freq, float decay, float gain) {
    float phase = 0.0f;
    const std::size_t first = static_cast<std::size_t>(start * sr);
    for (std::size_t i = first; i < s.size(); ++i) {
        const float t = static_cast<float>(i - first) / sr;
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
        const float v = Synth::sine(phase) + 0.35f * Synth::sine(phase * 2.0f) * std::exp(-t / (decay * 0.5f)) +
                        0.12f * Synth::sine(phase * 3.0f) * std::exp(-t / (decay * 0.3f));
        s[i] += gain * env * v;
        phase = Synth::wrap(phase + freq / sr);
    }
}

}  // namespace

engine::PcmBuffer SoundArt::eat() {
    auto s = silence(0.13f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        // A quick upward chirp: cheerful, and short enough to repeat fast while eating a trail of food.
        const float f = 480.0f + 900.0f * (1.0f - std::exp(-t / 0.025f));
        const float env = std::min(1.0f, t / 0.003f) * std::exp(-t / 0.035f);
        s[i] = env * (Synth::sine(phase) + 0.25f * Synth::sine(phase * 2.0f));
        phase = Synth::wrap(phase + f / sr);
    }
    softEnds(s);
    return mono(s, 0.55f);
}

engine::PcmBuffer SoundArt::sprint() {
    auto s = silence(0.42f);
    NoiseSource noise(0x5917);
    float band = 0.0f, low = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        // Air rushing past: noise through a filter that sweeps up and back, over a low rising hum.
        const float sweep = 500.0f + 2600.0f * std::sin(std::min(t / 0.42f, 1.0f) * 3.14159f);
        low += Synth::lowpass(sweep) * (noise.next() - low);
        band += Synth::lowpass(sweep * 0.5f) * (low - band);
        const float hum = Synth::sine(phase) * 0.25f;
        phase = Synth::wrap(phase + (90.0f + 120.0f * t) / sr);
        const float env = std::min(1.0f, t / 0.04f) * std::exp(-std::max(0.0f, t - 0.12f) / 0.1f);
        s[i] = env * ((low - band) * 1.6f + hum);
    }
    softEnds(s, 0.01f);
    return mono(s, 0.5f);
}

engine::PcmBuffer SoundArt::death() {
    auto s = silence(0.85f);
    NoiseSource noise(0xdead);
    float phase = 0.0f, sub = 0.0f, held = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float f = 55.0f + 420.0f * std::exp(-t / 0.22f);
        const float dt = f / sr;
        // Sample-and-hold every few samples gives the crunch; the hold grows as the pitch falls.
        const int hold = 2 + static_cast<int>(t * 10.0f);
        const float tone = 0.6f * Synth::saw(phase, dt) + 0.4f * Synth::square(sub, dt * 0.5f);
        if (i % static_cast<std::size_t>(hold) == 0) held = tone;
        // Noise chopped at 28 Hz: the breaking-up rattle.
        const float chop = Synth::sine(t * 28.0f) > 0.0f ? 1.0f : 0.35f;
        low += Synth::lowpass(400.0f + 3000.0f * std::exp(-t / 0.2f)) * (noise.next() - low);
        const float env = std::min(1.0f, t / 0.004f) * (t < 0.45f ? 1.0f : std::exp(-(t - 0.45f) / 0.12f));
        s[i] = env * (0.7f * held + 0.5f * low * chop);
        phase = Synth::wrap(phase + dt);
        sub = Synth::wrap(sub + dt * 0.5f);
    }
    softEnds(s, 0.01f);
    return mono(s, 0.7f);
}

engine::PcmBuffer SoundArt::button() {
    auto s = silence(0.06f);
    NoiseSource noise(0xb077);
    float phase = 0.0f, body = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float tick = noise.next() * std::exp(-t / 0.0015f) * 0.4f;
        const float click = Synth::sine(phase) * std::exp(-t / 0.010f);
        const float thock = Synth::sine(body) * std::exp(-t / 0.018f) * 0.6f;
        s[i] = std::min(1.0f, t / 0.0005f) * (tick + click + thock);
        phase += 1700.0f / sr;
        body += (420.0f - 1500.0f * t) / sr;
    }
    softEnds(s, 0.001f);
    return mono(s, 0.45f);
}

engine::PcmBuffer SoundArt::coin() {
    auto s = silence(0.6f);
    chime(s, 0.0f, 987.77f, 0.06f, 0.8f);   // B5
    chime(s, 0.075f, 1318.5f, 0.18f, 1.0f); // E6
    softEnds(s, 0.01f);
    return mono(s, 0.6f);
}

engine::PcmBuffer SoundArt::booster() {
    auto s = silence(0.7f);
    float a = 0.0f, b = 0.0f, c = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float rise = std::min(t / 0.5f, 1.0f);
        const float f = 220.0f * std::exp2(2.0f * rise);  // two octaves up
        const float wobble = 1.0f + 0.01f * Synth::sine(t * 7.0f);
        const float v = 0.4f * Synth::saw(a, f * wobble / sr) + 0.4f * Synth::saw(b, f * 1.007f / sr) +
                        0.3f * Synth::square(c, f * 0.5f / sr);
        low += Synth::lowpass(500.0f + 4500.0f * rise) * (v - low);
        const float env = std::min(1.0f, t / 0.02f) * (t < 0.52f ? 1.0f : std::exp(-(t - 0.52f) / 0.05f));
        s[i] = env * low;
        a = Synth::wrap(a + f * wobble / sr);
        b = Synth::wrap(b + f * 1.007f / sr);
        c = Synth::wrap(c + f * 0.5f / sr);
    }
    // Sparkles on top as it arrives.
    chime(s, 0.42f, 1760.0f, 0.05f, 0.25f);
    chime(s, 0.48f, 2217.5f, 0.05f, 0.22f);
    chime(s, 0.54f, 2637.0f, 0.07f, 0.2f);
    softEnds(s, 0.01f);
    return mono(s, 0.6f);
}

engine::PcmBuffer SoundArt::countdown(bool last) {
    const float length = last ? 0.42f : 0.17f, freq = last ? 1318.5f : 880.0f;
    auto s = silence(length);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = Synth::adsr(t, length, 0.004f, 0.05f, 0.7f, last ? 0.2f : 0.05f);
        // A rounded square: fundamental plus a little of the odd partials.
        s[i] = env * (Synth::sine(phase) + 0.22f * Synth::sine(phase * 3.0f) + 0.08f * Synth::sine(phase * 5.0f));
        phase = Synth::wrap(phase + freq / sr);
    }
    softEnds(s);
    return mono(s, 0.5f);
}

std::map<std::string, engine::PcmBuffer> SoundArt::makeAll() {
    return makeInParallel(ArtJobs<engine::PcmBuffer>{{"eat", &eat},
                                                     {"death", &death},
                                                     {"sprint", &sprint},
                                                     {"button", &button},
                                                     {"coin", &coin},
                                                     {"booster", &booster},
                                                     {"countdown", [] { return countdown(false); }},
                                                     {"countdownGo", [] { return countdown(true); }},
                                                     {"musicMenu", &MusicArt::menu},
                                                     {"musicMatch", &MusicArt::match}});
}

std::vector<std::string> SoundArt::names() {
    return {"eat", "booster", "button", "coin", "countdown", "countdownGo", "death", "sprint", "musicMenu", "musicMatch"};
}
