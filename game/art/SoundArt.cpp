/*
 * Computes the sound effects sample by sample as mono buffers and gathers them, with two music
 * tracks, under their names. Each effect starts from a silent signal of its full length, fills it
 * from oscillators, filtered noise and envelopes, fades the ends and converts it to PCM. Phases
 * count cycles and advance by frequency / sample rate, so a gliding pitch bends without a jump.
 * The effects share no changing state here, and each runs as a separate job.
 */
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
void softEnds(std::vector<float>& signal, float seconds = 0.003f) {
    // Half the length is the limit, so the two fades never overlap. A signal too short to fade
    // gives zero, which skips the loop and its division. The first and last samples become exactly
    // 0.
    const std::size_t fadeLength = std::min(signal.size() / 2, static_cast<std::size_t>(seconds * sr));
    for (std::size_t i = 0; i < fadeLength; ++i) {
        const float fade = static_cast<float>(i) / static_cast<float>(fadeLength);
        signal[i] *= fade;
        signal[signal.size() - 1 - i] *= fade;
    }
}

// A bell-like tone (sine with soft upper partials) decaying exponentially, added into s from `start` seconds.
void chime(std::vector<float>& signal, float start, float freq, float decay, float gain) {
    float phase = 0.0f;
    const std::size_t first = static_cast<std::size_t>(start * sr);
    for (std::size_t i = first; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i - first) / sr;
        // A 2 ms ramp avoids a click at the strike; after decay seconds the exponential is down to
        // about 37%. The upper partials have a further decay of their own, so the tone starts
        // bright and turns mellow.
        const float env = std::min(1.0f, elapsed / 0.002f) * std::exp(-elapsed / decay);
        const float tone = Synth::sine(phase) +
                           0.35f * Synth::sine(phase * 2.0f) * std::exp(-elapsed / (decay * 0.5f)) +
                           0.12f * Synth::sine(phase * 3.0f) * std::exp(-elapsed / (decay * 0.3f));
        // Added rather than assigned, so that notes can overlap each other or an existing sound.
        signal[i] += gain * env * tone;
        phase = Synth::wrap(phase + freq / sr);
    }
}

}  // namespace

engine::PcmBuffer SoundArt::eat() {
    auto signal = silence(0.13f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        // A quick upward chirp: cheerful, and short enough to repeat fast while eating a trail of food.
        const float freq = 480.0f + 900.0f * (1.0f - std::exp(-elapsed / 0.025f));
        const float env = std::min(1.0f, elapsed / 0.003f) * std::exp(-elapsed / 0.035f);
        signal[i] = env * (Synth::sine(phase) + 0.25f * Synth::sine(phase * 2.0f));
        phase = Synth::wrap(phase + freq / sr);
    }
    softEnds(signal);
    return mono(signal, 0.55f);
}

engine::PcmBuffer SoundArt::sprint() {
    auto signal = silence(0.42f);
    NoiseSource noise(0x5917);
    float band = 0.0f, low = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        // Air rushing past: noise through a filter that sweeps up and back, over a low rising hum.
        const float sweep = 500.0f + 2600.0f * std::sin(std::min(elapsed / 0.42f, 1.0f) * 3.14159f);
        low += Synth::lowpass(sweep) * (noise.next() - low);
        // The second filter runs at half the cutoff on the first one's output. Subtracting it
        // below leaves the band between the two, which is the airy part of the noise.
        band += Synth::lowpass(sweep * 0.5f) * (low - band);
        const float hum = Synth::sine(phase) * 0.25f;
        phase = Synth::wrap(phase + (90.0f + 120.0f * elapsed) / sr);
        const float env = std::min(1.0f, elapsed / 0.04f) * std::exp(-std::max(0.0f, elapsed - 0.12f) / 0.1f);
        signal[i] = env * ((low - band) * 1.6f + hum);
    }
    softEnds(signal, 0.01f);
    return mono(signal, 0.5f);
}

engine::PcmBuffer SoundArt::death() {
    auto signal = silence(0.85f);
    NoiseSource noise(0xdead);
    float phase = 0.0f, sub = 0.0f, held = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        // Falls from 475 Hz toward 55 Hz, with sub running an octave below.
        const float freq = 55.0f + 420.0f * std::exp(-elapsed / 0.22f);
        const float dt = freq / sr;
        // Sample-and-hold every few samples gives the crunch; the hold grows as the pitch falls.
        const int hold = 2 + static_cast<int>(elapsed * 10.0f);
        const float tone = 0.6f * Synth::saw(phase, dt) + 0.4f * Synth::square(sub, dt * 0.5f);
        if (i % static_cast<std::size_t>(hold) == 0) held = tone;
        // Noise chopped at 28 Hz: the breaking-up rattle.
        const float chop = Synth::sine(elapsed * 28.0f) > 0.0f ? 1.0f : 0.35f;
        low += Synth::lowpass(400.0f + 3000.0f * std::exp(-elapsed / 0.2f)) * (noise.next() - low);
        // Full level until 0.45 s, then a decay that leaves about 4% at the end for softEnds to
        // remove.
        const float env = std::min(1.0f, elapsed / 0.004f) *
                          (elapsed < 0.45f ? 1.0f : std::exp(-(elapsed - 0.45f) / 0.12f));
        signal[i] = env * (0.7f * held + 0.5f * low * chop);
        phase = Synth::wrap(phase + dt);
        sub = Synth::wrap(sub + dt * 0.5f);
    }
    softEnds(signal, 0.01f);
    return mono(signal, 0.7f);
}

engine::PcmBuffer SoundArt::button() {
    auto signal = silence(0.06f);
    NoiseSource noise(0xb077);
    float phase = 0.0f, body = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        const float tick = noise.next() * std::exp(-elapsed / 0.0015f) * 0.4f;
        const float click = Synth::sine(phase) * std::exp(-elapsed / 0.010f);
        const float thock = Synth::sine(body) * std::exp(-elapsed / 0.018f) * 0.6f;
        signal[i] = std::min(1.0f, elapsed / 0.0005f) * (tick + click + thock);
        // Both phases run unwrapped, which stays small here: about 102 cycles for this one in 60
        // ms.
        phase += 1700.0f / sr;
        // The lower tone drops from 420 Hz to 330 Hz over the sound.
        body += (420.0f - 1500.0f * elapsed) / sr;
    }
    // The fade is only 1 ms because the tick dies away within a few milliseconds; the default 3 ms
    // would swallow most of it.
    softEnds(signal, 0.001f);
    return mono(signal, 0.45f);
}

engine::PcmBuffer SoundArt::coin() {
    auto signal = silence(0.6f);
    chime(signal, 0.0f, 987.77f, 0.06f, 0.8f);    // B5
    // Starts while the first note is still at about 29% of its level, so the two run together.
    chime(signal, 0.075f, 1318.5f, 0.18f, 1.0f);  // E6
    softEnds(signal, 0.01f);
    return mono(signal, 0.6f);
}

engine::PcmBuffer SoundArt::booster() {
    auto signal = silence(0.7f);
    float sawPhase = 0.0f, detunedPhase = 0.0f, squarePhase = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        const float rise = std::min(elapsed / 0.5f, 1.0f);
        // From 220 Hz through 440 Hz at 0.25 s to 880 Hz at 0.5 s, where it holds.
        const float freq = 220.0f * std::exp2(2.0f * rise);  // two octaves up
        const float wobble = 1.0f + 0.01f * Synth::sine(elapsed * 7.0f);
        // The slight wobble and the 1.007 detune keep the two saws drifting against each other,
        // which thickens the tone. Each oscillator receives the same step that later advances its
        // phase.
        const float tone = 0.4f * Synth::saw(sawPhase, freq * wobble / sr) +
                           0.4f * Synth::saw(detunedPhase, freq * 1.007f / sr) +
                           0.3f * Synth::square(squarePhase, freq * 0.5f / sr);
        low += Synth::lowpass(500.0f + 4500.0f * rise) * (tone - low);
        const float env = std::min(1.0f, elapsed / 0.02f) *
                          (elapsed < 0.52f ? 1.0f : std::exp(-(elapsed - 0.52f) / 0.05f));
        signal[i] = env * low;
        sawPhase = Synth::wrap(sawPhase + freq * wobble / sr);
        detunedPhase = Synth::wrap(detunedPhase + freq * 1.007f / sr);
        squarePhase = Synth::wrap(squarePhase + freq * 0.5f / sr);
    }
    // Sparkles on top as it arrives.
    chime(signal, 0.42f, 1760.0f, 0.05f, 0.25f);
    chime(signal, 0.48f, 2217.5f, 0.05f, 0.22f);
    chime(signal, 0.54f, 2637.0f, 0.07f, 0.2f);
    softEnds(signal, 0.01f);
    return mono(signal, 0.6f);
}

engine::PcmBuffer SoundArt::countdown(bool last) {
    // The last beep is longer and a musical fifth higher (1318.5 / 880 is about 1.5), so it stands
    // out from the ticks.
    const float length = last ? 0.42f : 0.17f, freq = last ? 1318.5f : 880.0f;
    auto signal = silence(length);
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        const float env = Synth::adsr(elapsed, length, 0.004f, 0.05f, 0.7f, last ? 0.2f : 0.05f);
        // A rounded square: fundamental plus a little of the odd partials.
        signal[i] = env * (Synth::sine(phase) + 0.22f * Synth::sine(phase * 3.0f) + 0.08f * Synth::sine(phase * 5.0f));
        phase = Synth::wrap(phase + freq / sr);
    }
    softEnds(signal);
    return mono(signal, 0.5f);
}

namespace {

ArtJobs<engine::PcmBuffer> effectJobs() {
    return {{"eat", &SoundArt::eat},
            {"death", &SoundArt::death},
            {"sprint", &SoundArt::sprint},
            {"button", &SoundArt::button},
            {"coin", &SoundArt::coin},
            {"booster", &SoundArt::booster},
            {"countdown", [] { return SoundArt::countdown(false); }},
            {"countdownGo", [] { return SoundArt::countdown(true); }}};
}

}  // namespace

std::map<std::string, engine::PcmBuffer> SoundArt::makeAll() {
    ArtJobs<engine::PcmBuffer> jobs = effectJobs();
    jobs.push_back({"musicMenu", &MusicArt::menu});
    jobs.push_back({"musicMatch", &MusicArt::match});
    return makeInParallel(jobs);
}

std::map<std::string, engine::PcmBuffer> SoundArt::makeEffects() { return makeInParallel(effectJobs()); }

// Kept by hand: it must list the eight effect jobs and the two music tracks that makeAll adds, so
// a new sound has to be entered here too.
std::vector<std::string> SoundArt::names() {
    return {"eat",         "booster", "button", "coin",      "countdown",
            "countdownGo", "death",   "sprint", "musicMenu", "musicMatch"};
}
