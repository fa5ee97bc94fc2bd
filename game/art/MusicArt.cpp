#include "game/art/MusicArt.h"

#include "game/art/ParallelMake.h"
#include "game/art/Synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float sr = static_cast<float>(Synth::rate);

// Runs work(from, to, slice) over the track's frames in slices, on every core: a track is millions of frames.
constexpr std::size_t slices = 16;
template <class Work>
void inSlices(std::size_t frames, const Work& work) {
    const std::size_t per = (frames + slices - 1) / slices;
    ArtJobs<int> jobs;
    for (std::size_t slice = 0; slice < slices; ++slice) {
        jobs.push_back({std::to_string(slice), [&, slice] {
                            work(std::min(frames, slice * per), std::min(frames, (slice + 1) * per), slice);
                            return 0;
                        }});
    }
    makeInParallel(jobs);
}

// A whole track, stereo, wrapping: writing past the end lands at the start, which makes the music loop seamless.
// The parts of a track are written into it from several threads at once; see renderParts for why that is safe.
struct Loop {
    // The melody's echo on one side: repeats `delay` frames apart, each `feedback` times the one before.
    struct Echo {
        std::size_t delay;
        float feedback, mix;
    };

    // Silent to begin with; the silence is written in slices on every core (a track is tens of megabytes of
    // fresh memory, whose first touch costs more than the writing).
    Loop(std::size_t length, Echo echoL, Echo echoR)
        : frames(length), left(new float[length]), right(new float[length]), echoLeft(echoL), echoRight(echoR) {
        inSlices(length, [this](std::size_t from, std::size_t to, std::size_t) {
            std::fill(left.get() + from, left.get() + to, 0.0f);
            std::fill(right.get() + from, right.get() + to, 0.0f);
        });
    }
    std::size_t frames;
    std::unique_ptr<float[]> left;
    std::unique_ptr<float[]> right;
    Echo echoLeft, echoRight;

    // Writes consecutive frames from a start frame on, wrapping at the end (no division per sample).
    struct Cursor {
        Loop& loop;
        std::size_t i;
        void add(float toLeft, float toRight) {
            loop.left[i] += toLeft;
            loop.right[i] += toRight;
            if (++i == loop.frames) i = 0;
        }
    };
    Cursor at(std::size_t start) { return Cursor{*this, start % frames}; }
};

// The per-sample factor of an exponential decay with this time constant: env *= decayFactor(s) each sample.
float decayFactor(float seconds) { return std::exp(-1.0f / (seconds * sr)); }

struct Pan {
    float left, right;  // the gains of the two sides
    // -1 left .. 1 right, equal power.
    explicit Pan(float position)
        : left(std::cos((position + 1.0f) * 0.25f * 3.14159265f)),
          right(std::sin((position + 1.0f) * 0.25f * 3.14159265f)) {}
};

struct Score {
    std::size_t samplesPerBeat;  // whole: 100 and 126 beats a minute both divide 44100 * 60
    std::size_t at(float beat) const {
        return static_cast<std::size_t>(std::lround(beat * static_cast<float>(samplesPerBeat)));
    }
    float seconds(float beats) const { return beats * static_cast<float>(samplesPerBeat) / sr; }
    std::size_t bar() const { return 4 * samplesPerBeat; }
};

// One note or drum hit as a mono waveform; a score places copies of it (scaled and panned) into a loop, so a hit
// or note that recurs is synthesised once. Keys tell the sounds apart.
using Wave = std::vector<float>;

// Calls run(at, from, count) for the one or two stretches a sound of `length` frames from `start` covers in a
// track that wraps: the mixing loops inside then run straight, which the compiler turns into vector code.
template <class Run>
void stretches(std::size_t frames, std::size_t start, std::size_t length, const Run& run) {
    std::size_t at = start % frames;
    for (std::size_t from = 0; from < length; at = 0) {
        const std::size_t count = std::min(length - from, frames - at);
        run(at, from, count);
        from += count;
    }
}

void place(Loop& out, std::size_t start, const Wave& wave, float gain, Pan pan) {
    const float leftGain = gain * pan.left, rightGain = gain * pan.right;
    stretches(out.frames, start, wave.size(), [&](std::size_t at, std::size_t from, std::size_t count) {
        float* __restrict left = out.left.get() + at;
        float* __restrict right = out.right.get() + at;
        const float* __restrict source = wave.data() + from;
        for (std::size_t i = 0; i < count; ++i) {
            left[i] += source[i] * leftGain;
            right[i] += source[i] * rightGain;
        }
    });
}

// Linear fade-in over the first few samples, so no note starts with a click.
void fadeIn(Wave& wave, float seconds) {
    const std::size_t length = std::min(wave.size(), static_cast<std::size_t>(seconds * sr));
    for (std::size_t i = 0; i < length; ++i) wave[i] *= static_cast<float>(i) / static_cast<float>(length);
}

Wave kick() {
    Wave wave(static_cast<std::size_t>(0.32f * sr));
    float phase = 0.0f, sweep = 115.0f, env = 1.0f;
    const float ks = decayFactor(0.03f), ke = decayFactor(0.11f);
    for (float& sample : wave) {
        sample = Synth::sine(phase) * env;
        phase = Synth::wrap(phase + (45.0f + sweep) / sr);
        sweep *= ks;
        env *= ke;
    }
    fadeIn(wave, 0.001f);
    return wave;
}

Wave snare(float decay, std::uint32_t seed) {
    NoiseSource noise(seed);
    Wave wave(static_cast<std::size_t>(decay * 5.0f * sr));
    float low = 0.0f, phase = 0.0f, rattle = 1.0f, body = 0.5f;
    const float kr = decayFactor(decay), kb = decayFactor(0.04f), smoothing = Synth::lowpass(1400.0f);
    for (float& sample : wave) {
        const float hiss = noise.next();
        low += smoothing * (hiss - low);
        sample = (hiss - low) * rattle + Synth::sine(phase) * body;
        phase = Synth::wrap(phase + 185.0f / sr);
        rattle *= kr;
        body *= kb;
    }
    fadeIn(wave, 0.001f);
    return wave;
}

Wave hat(bool open, std::uint32_t seed) {
    NoiseSource noise(seed);
    const float decay = open ? 0.09f : 0.022f;
    Wave wave(static_cast<std::size_t>(decay * 6.0f * sr));
    float low = 0.0f, env = 1.0f;
    const float ke = decayFactor(decay), smoothing = Synth::lowpass(6500.0f);
    for (float& sample : wave) {
        const float hiss = noise.next();
        low += smoothing * (hiss - low);
        sample = (hiss - low) * env;
        env *= ke;
    }
    fadeIn(wave, 0.0008f);
    return wave;
}

Wave bass(float seconds, int midi) {
    const float freq = Synth::hz(static_cast<float>(midi));
    const float release = 0.04f, ks = decayFactor(0.07f);
    Wave wave(static_cast<std::size_t>((seconds + release) * sr));
    float phase = 0.0f, sub = 0.0f, low = 0.0f, sweep = 1500.0f;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        const float tone = 0.55f * Synth::saw(phase, freq / sr) + 0.6f * Synth::sine(sub);
        // The filter opens on the attack and closes: a plucked, round bass. (Small-angle form of the coefficient.)
        const float cutoff = Synth::twoPi * (260.0f + sweep) / sr;
        low += cutoff * (1.0f - 0.5f * cutoff) * (tone - low);
        sweep *= ks;
        wave[i] = low * Synth::adsr(elapsed, seconds + release, 0.004f, 0.12f, 0.75f, release);
        phase = Synth::wrap(phase + freq / sr);
        sub = Synth::wrap(sub + freq * 0.5f / sr);
    }
    return wave;
}

// Two slightly detuned saws through a soft low-pass, one wave per side: a wide, warm chord voice.
std::array<Wave, 2> pad(float seconds, int midi, float cutoff) {
    const float freq = Synth::hz(static_cast<float>(midi));
    const float attack = 0.18f, release = 0.35f;
    const float smoothing = Synth::lowpass(cutoff);
    const std::size_t length = static_cast<std::size_t>((seconds + release) * sr);
    const float fa = freq * 0.9985f / sr, fb = freq * 1.0015f / sr;
    std::array<Wave, 2> sides{Wave(length), Wave(length)};
    float phaseA = 0.0f, phaseB = 0.37f, la = 0.0f, lb = 0.0f;
    for (std::size_t i = 0; i < length; ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        la += smoothing * (Synth::saw(phaseA, fa) - la);
        lb += smoothing * (Synth::saw(phaseB, fb) - lb);
        const float env = Synth::adsr(elapsed, seconds + release, attack, 0.3f, 0.8f, release);
        sides[0][i] = (0.8f * la + 0.2f * lb) * env;
        sides[1][i] = (0.2f * la + 0.8f * lb) * env;
        phaseA = Synth::wrap(phaseA + fa);
        phaseB = Synth::wrap(phaseB + fb);
    }
    return sides;
}

enum class Voice { Flute, Square };

// The melody voice: a breathy triangle for the menu, a brighter square for the match; vibrato grows in.
Wave lead(float seconds, int midi, Voice voice) {
    const float freq = Synth::hz(static_cast<float>(midi));
    const float release = 0.08f;
    const float smoothing = Synth::lowpass(voice == Voice::Flute ? 2600.0f : 3800.0f);
    Wave wave(static_cast<std::size_t>((seconds + release) * sr));
    float phase = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const float elapsed = static_cast<float>(i) / sr;
        const float vib = 1.0f +
                          0.005f * std::min(1.0f, std::max(0.0f, elapsed - 0.12f) / 0.2f) * Synth::sine(elapsed * 5.5f);
        const float dt = freq * vib / sr;
        const float tone = voice == Voice::Flute ? Synth::triangle(phase) + 0.25f * Synth::sine(phase * 2.0f)
                                                 : 0.7f * Synth::square(phase, dt) + 0.4f * Synth::triangle(phase);
        low += smoothing * (tone - low);
        wave[i] = low * Synth::adsr(elapsed, seconds + release, voice == Voice::Flute ? 0.03f : 0.006f, 0.15f, 0.65f,
                                    release);
        phase = Synth::wrap(phase + dt);
    }
    return wave;
}

// A short plucked note for arpeggios.
Wave pluck(int midi) {
    const float freq = Synth::hz(static_cast<float>(midi));
    Wave wave(static_cast<std::size_t>(0.4f * sr));
    float phase = 0.0f, env = 1.0f, bright = 0.3f;
    const float ke = decayFactor(0.12f), kb = decayFactor(0.04f);
    for (float& sample : wave) {
        sample = (Synth::triangle(phase) + bright * Synth::sine(phase * 2.0f)) * env;
        phase = Synth::wrap(phase + freq / sr);
        env *= ke;
        bright *= kb;
    }
    fadeIn(wave, 0.002f);
    return wave;
}

// Remembers each distinct note by (instrument, pitch, length, variant), so repeats cost only their mixing. One
// cache serves every piece of a track, from any thread: the first to ask for a note makes it, others wait for it.
class Waves {
public:
    template <class Make>
    const Wave& get(int instrument, int midi, std::size_t length, int variant, const Make& make) {
        Entry* entry = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            entry = &cache_[std::make_tuple(instrument, midi, length, variant)];  // map nodes never move
        }
        std::call_once(entry->made, [&] { entry->wave = make(); });
        return entry->wave;
    }

private:
    struct Entry {
        std::once_flag made;
        Wave wave;
    };
    std::mutex mutex_;
    std::map<std::tuple<int, int, std::size_t, int>, Entry> cache_;
};

// Instruments, for the note cache.
enum Instrument { Kick, Snare, Hat, OpenHat, Bass, PadLeft, PadRight, Lead, Pluck };

// Scales so the loudest sample sits at 0.8 of full scale and interleaves into int16 (as Synth::toPcm rounds).
engine::PcmBuffer finish(const Loop& master) {
    std::array<float, slices> loudest{};
    inSlices(master.frames, [&](std::size_t from, std::size_t to, std::size_t slice) {
        float slicePeak = 0.0f;
        for (std::size_t i = from; i < to; ++i)
            slicePeak = std::max({slicePeak, std::abs(master.left[i]), std::abs(master.right[i])});
        loudest[slice] = slicePeak;
    });
    const float peak = *std::max_element(loudest.begin(), loudest.end());
    const float scale = peak > 0.0f ? 0.8f / peak : 0.0f;
    const auto pcm = [scale](float x) {
        const float scaled = std::clamp(x * scale, -1.0f, 1.0f) * 32767.0f;
        return static_cast<std::int16_t>(scaled >= 0.0f ? static_cast<int>(scaled + 0.5f)
                                                        : -static_cast<int>(0.5f - scaled));
    };
    engine::PcmBuffer out;
    out.sampleRate = Synth::rate;
    out.channels = 2;
    out.samples.resize(master.frames * 2);
    inSlices(master.frames, [&](std::size_t from, std::size_t to, std::size_t) {
        for (std::size_t i = from; i < to; ++i) {
            out.samples[2 * i] = pcm(master.left[i]);
            out.samples[2 * i + 1] = pcm(master.right[i]);
        }
    });
    return out;
}

struct Note {
    float beat;  // from the start of its bar
    float length;
    int midi;
};
using Bar = std::vector<Note>;
struct Chord {
    std::array<int, 3> notes;  // around middle C, for pads and arpeggios
    int root;                  // two octaves lower, for the bass
};

enum class Drums { None, Intro, Light, Full, Half, Sparse, Thin, Build, Break, Syncopated };
enum class BassLine { None, Long, Line, Walk, Eighths, Syncopated };
enum class Arp { None, Quarters, Eighths, UpDown, Sixteenths, EighthsHigh, Rising };

// One part of a track and its arrangement: what each instrument plays, bar by bar.
struct Part {
    const char* name;
    int bars;
    std::vector<Chord> chords;  // one a bar, over and over
    Drums drums;
    BassLine bass;
    Arp arp;
    float padCutoff;
    std::vector<Bar> melody;  // one a bar, over and over; empty: no melody
    int snareFrom = 0;        // the bar of the part from which the snare joins in (Intro, Light)
    int bassFrom = 0;         // before it the bass only holds the root, one note a bar
    bool doubled = false;     // the melody doubled an octave away, quieter
    bool fill = false;        // a snare roll on the last bar leads into the next part
    int transpose = 0;        // the melody's octave shift, in semitones
};

std::size_t totalBars(const std::vector<Part>& parts) {
    std::size_t bars = 0;
    for (const Part& part : parts) bars += static_cast<std::size_t>(part.bars);
    return bars;
}

std::vector<MusicArt::Section> sectionsOf(const std::vector<Part>& parts, const Score& score) {
    std::vector<MusicArt::Section> out;
    double start = 0;
    for (const Part& part : parts) {
        const double seconds = static_cast<double>(score.bar()) * static_cast<double>(part.bars) /
                               static_cast<double>(Synth::rate);
        out.push_back({part.name, start, seconds, part.bars});
        start += seconds;
    }
    return out;
}

// Renders every part into the track, many at once, in pieces of four bars (parts are whole multiples of four).
// A piece writes from its start to a little past its end (the last notes ring on), never as far as the end of the
// piece after next: so the even pieces can be written at the same time, then the odd ones; with an odd count the
// last piece, whose ringing wraps onto the first, goes alone.
template <class RenderBars>
void renderParts(const std::vector<Part>& parts, const Score& score, Loop& master, const RenderBars& render) {
    Waves waves;
    struct Piece {
        const Part* part;
        std::size_t partStart;
        int fromBar;
    };
    constexpr int piece = 4;  // bars; four outlast the longest ringing note (a pad's release, under 3 s) at both tempos
    std::vector<Piece> pieces;
    std::size_t at = 0;
    for (const Part& part : parts) {
        assert(part.bars % piece == 0 && "a part's bars must be a multiple of four, the pieces it is rendered in");
        for (int bar = 0; bar < part.bars; bar += piece) pieces.push_back({&part, at, bar});
        at += score.bar() * static_cast<std::size_t>(part.bars);
    }
    const std::size_t last = pieces.size() - 1;
    const bool lastAlone = pieces.size() % 2 == 1 && pieces.size() > 1;
    for (int phase = 0; phase < 3; ++phase) {
        ArtJobs<int> jobs;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int piecePhase = lastAlone && i == last ? 2 : static_cast<int>(i % 2);
            if (piecePhase != phase) continue;
            jobs.push_back({std::to_string(i), [&, i] {
                                render(*pieces[i].part, pieces[i].partStart, pieces[i].fromBar,
                                       pieces[i].fromBar + piece, master, waves);
                                return 0;
                            }});
        }
        if (!jobs.empty()) makeInParallel(jobs);
    }
}

void placePad(Loop& out, Waves& waves, std::size_t start, float seconds, int midi, float gain, float cutoff,
              const std::vector<float>* duck) {
    const std::size_t len = static_cast<std::size_t>(seconds * sr);
    std::array<Wave, 2> made;
    auto make = [&] {
        if (made[0].empty()) made = pad(seconds, midi, cutoff);
    };
    const Wave& leftWave = waves.get(PadLeft, midi, len, static_cast<int>(cutoff), [&] {
        make();
        return made[0];
    });
    const Wave& rightWave = waves.get(PadRight, midi, len, static_cast<int>(cutoff), [&] {
        make();
        return made[1];
    });
    if (!duck) {
        stretches(out.frames, start, leftWave.size(), [&](std::size_t at, std::size_t from, std::size_t count) {
            float* __restrict left = out.left.get() + at;
            float* __restrict right = out.right.get() + at;
            const float* __restrict wl = leftWave.data() + from;
            const float* __restrict wr = rightWave.data() + from;
            for (std::size_t i = 0; i < count; ++i) {
                left[i] += wl[i] * gain;
                right[i] += wr[i] * gain;
            }
        });
        return;
    }
    auto cursor = out.at(start);
    // The pad ducks on every beat (the duck curve is one beat long), so the kick punches through.
    std::size_t duckAt = start % duck->size();
    for (std::size_t i = 0; i < leftWave.size(); ++i) {
        const float ducked = gain * (*duck)[duckAt];
        cursor.add(leftWave[i] * ducked, rightWave[i] * ducked);
        if (++duckAt == duck->size()) duckAt = 0;
    }
}

// Adds a wave to one side of the track from `start` on, wrapping at the end.
void addToSide(float* side, std::size_t frames, std::size_t start, const Wave& wave, float gain) {
    stretches(frames, start, wave.size(), [&](std::size_t at, std::size_t from, std::size_t count) {
        float* __restrict out = side + at;
        const float* __restrict source = wave.data() + from;
        for (std::size_t i = 0; i < count; ++i) out[i] += source[i] * gain;
    });
}

// A melody note with its echoes. A feedback echo (y[i] = (x[i - d] + y[i - d]) * feedback) is the note again at
// every multiple of the delay, each time `feedback` times quieter: placed with the note, the echo needs no pass over
// the whole track. Repeats below a hundredth of the first echo (-40 dB, lost under the rest) are left out.
void placeMelody(Loop& out, std::size_t start, const Wave& wave, float gain, Pan pan) {
    place(out, start, wave, gain, pan);
    for (auto [side, echo, sideGain] : {std::tuple{out.left.get(), out.echoLeft, gain * pan.left},
                                        std::tuple{out.right.get(), out.echoRight, gain * pan.right}}) {
        float level = echo.mix;
        for (std::size_t at = start + echo.delay;; at += echo.delay) {
            level *= echo.feedback;
            if (level < 1e-2f * echo.mix) break;
            addToSide(side, out.frames, at, wave, sideGain * level);
        }
    }
}

// Hats spread evenly over a bar: the odd steps (the off-beats) at oddGain, the even ones at evenGain.
void hats(Loop& out, Waves& waves, const Score& score, std::size_t barStart, int steps, float oddGain, float evenGain,
          Pan pan, std::uint32_t seed) {
    for (int step = 0; step < steps; ++step) {
        const int variant = step % 4;  // four noise variants keep the hats from sounding mechanical
        const float stepGain = step % 2 ? oddGain : evenGain;
        place(out, barStart + score.at(4.0f * static_cast<float>(step) / static_cast<float>(steps)),
              waves.get(Hat, 0, 0, static_cast<int>(seed) + variant,
                        [=] { return hat(false, seed + static_cast<unsigned>(variant)); }),
              stepGain, pan);
    }
}

void snareRoll(Loop& out, Waves& waves, const Score& score, std::size_t barStart, float fromBeat, int hits, float step,
               float gain) {
    const Wave& roll = waves.get(Snare, 1, 0, 0, [] { return snare(0.04f, 40u); });
    for (int hit = 0; hit < hits; ++hit) {
        const float rise = static_cast<float>(hit + 1) / static_cast<float>(hits);
        place(out, barStart + score.at(fromBeat + step * static_cast<float>(hit)), roll, gain * (0.4f + 0.6f * rise),
              Pan(0.0f));
    }
}

// The chords and the phrases both tracks are made of.
const Chord C{{60, 64, 67}, 36}, Am{{57, 60, 64}, 33}, F{{53, 57, 60}, 41}, G{{55, 59, 62}, 43}, Em{{52, 55, 59}, 40},
    Dm{{50, 53, 57}, 38};

std::vector<Bar> join(std::vector<Bar> first, const std::vector<Bar>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// ---- The menu track: relaxed, a breathy flute over plucked arpeggios. ----

namespace {

const Score menuScore{44100 * 60 / 100};

std::vector<Part> menuParts() {
    const std::vector<Chord> home{C, Am, F, G};
    const std::vector<Bar> a{
        {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 0.5f, 76}, {3.5f, 0.5f, 74}},
        {{0, 1, 72}, {1, 1, 76}, {2, 1.5f, 69}, {3.5f, 0.5f, 72}},
        {{0, 0.5f, 74}, {0.5f, 0.5f, 72}, {1, 1, 69}, {2, 0.5f, 72}, {2.5f, 0.5f, 74}, {3, 1, 77}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 67}},
    };
    // The same phrase, answered: its last bar climbs instead of falling.
    const std::vector<Bar> aAnswered{a[0], a[1], a[2], {{0, 1, 74}, {1, 0.5f, 76}, {1.5f, 0.5f, 77}, {2, 2, 79}}};
    const std::vector<Bar> b{
        {{0, 0.5f, 79}, {0.5f, 0.5f, 81}, {1, 1, 84}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
        {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
        {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 69}},
        {{0, 1, 71}, {1, 1, 74}, {2, 2, 79}},
    };
    const Bar turnaround{{0, 1, 74}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 67}};
    const std::vector<Bar> bTurned{b[0], b[1], b[2], turnaround};
    // Breakdown over F - G - Em - Am: long, low notes.
    const std::vector<Bar> calm{
        {{0, 2, 72}, {2, 2, 69}},
        {{0, 1.5f, 71}, {1.5f, 0.5f, 74}, {2, 2, 79}},
        {{0, 2, 76}, {2, 1, 74}, {3, 1, 71}},
        {{0, 3, 72}, {3, 1, 76}},
        {{0, 1, 69}, {1, 1, 72}, {2, 2, 77}},
        {{0, 2, 74}, {2, 1, 71}, {3, 1, 74}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 2, 71}},
        {{0, 4, 69}},
    };
    // Bridge over Dm - G - Em - Am - F - G - C - C.
    const std::vector<Bar> bridge{
        {{0, 0.5f, 74}, {0.5f, 0.5f, 77}, {1, 1, 81}, {2, 1, 77}, {3, 1, 74}},
        {{0, 1, 79}, {1, 0.5f, 77}, {1.5f, 0.5f, 74}, {2, 2, 71}},
        {{0, 0.5f, 71}, {0.5f, 0.5f, 74}, {1, 1, 79}, {2, 1, 76}, {3, 1, 71}},
        {{0, 2, 72}, {2, 1, 69}, {3, 1, 72}},
        {{0, 1, 77}, {1, 1, 76}, {2, 1, 74}, {3, 1, 72}},
        {{0, 1.5f, 74}, {1.5f, 0.5f, 76}, {2, 2, 79}},
        {{0, 2, 76}, {2, 1, 72}, {3, 1, 67}},
        {{0, 3, 72}, {3, 1, 74}},
    };
    const std::vector<Bar> farewell{a[0], a[1], {{0, 2, 72}, {2, 2, 69}}, {{0, 4, 67}}};

    std::vector<Part> parts;
    parts.push_back({"intro", 4, home, Drums::Intro, BassLine::Long, Arp::Quarters, 900.0f, {}, 0, 4});
    parts.push_back({"theme", 8, home, Drums::Light, BassLine::Line, Arp::Eighths, 1500.0f, join(a, aAnswered), 4, 0});
    parts.push_back(
        {"lift", 8, home, Drums::Full, BassLine::Line, Arp::UpDown, 1700.0f, join(b, bTurned), 0, 0, false, true});
    parts.push_back({"breakdown",
                     8,
                     {F, G, Em, Am},
                     Drums::Sparse,
                     BassLine::Long,
                     Arp::Quarters,
                     1200.0f,
                     calm,
                     0,
                     8,
                     false,
                     false,
                     -12});
    parts.push_back(
        {"theme again", 8, home, Drums::Full, BassLine::Walk, Arp::UpDown, 1800.0f, join(a, aAnswered), 0, 0, true});
    parts.push_back(
        {"bridge", 8, {Dm, G, Em, Am, F, G, C, C}, Drums::Half, BassLine::Walk, Arp::Eighths, 1400.0f, bridge});
    parts.push_back({"lift again", 8, home, Drums::Full, BassLine::Line, Arp::Eighths, 2000.0f, join(b, bTurned), 0, 0,
                     true, true});
    parts.push_back({"outro", 4, home, Drums::Thin, BassLine::Long, Arp::Quarters, 1100.0f, farewell, 0, 4});
    return parts;
}

// One bar being mixed into a track: the part that plays it, where it starts, and the sounds it draws from.
// A track's bar is written by a few short functions, one per instrument, each through this.
struct BarMix {
    const Part& part;
    const Score& score;
    Loop& master;
    Waves& waves;
    const Wave& kickWave;
    int bar;
    std::size_t barStart;  // the bar's first frame in the track
    Pan centre{0.0f};

    bool lastBar() const { return bar == part.bars - 1; }
    const Chord& chord() const { return part.chords[static_cast<std::size_t>(bar) % part.chords.size()]; }
    // The first frame of a beat of the bar (fractions of a beat too).
    std::size_t frameOf(float beat) const { return barStart + score.at(beat); }
    // The melody's notes in this bar; empty for a part without one.
    const Bar* melodyBar() const {
        return part.melody.empty() ? nullptr : &part.melody[static_cast<std::size_t>(bar) % part.melody.size()];
    }
};

BarMix mixOf(const Part& part, const Score& score, Loop& master, Waves& waves, const Wave& kickWave, int bar,
             std::size_t partStart) {
    return {part, score, master, waves, kickWave, bar, partStart + score.bar() * static_cast<std::size_t>(bar)};
}

// A light snare on 2 and 4.
void menuSnares(const BarMix& mix, float gain) {
    for (int hit = 0; hit < 2; ++hit) {
        place(mix.master, mix.frameOf(1.0f + 2.0f * static_cast<float>(hit)),
              mix.waves.get(Snare, 0, 0, hit, [hit] { return snare(0.07f, 11u + static_cast<unsigned>(hit)); }), gain,
              mix.centre);
    }
}

void menuDrums(const BarMix& mix) {
    const Part& part = mix.part;
    const int bar = mix.bar;
    Loop& master = mix.master;
    const Wave& kickDrum = mix.kickWave;
    switch (part.drums) {
        case Drums::Intro:
            // Hats fade in over the part; the kick comes in on its last bar.
            hats(master, mix.waves, mix.score, mix.barStart, 8, 0.06f + 0.05f * static_cast<float>(bar),
                 0.03f * static_cast<float>(bar), Pan(0.3f), 100u);
            if (mix.lastBar()) {
                place(master, mix.barStart, kickDrum, 0.8f, mix.centre);
                place(master, mix.frameOf(2.0f), kickDrum, 0.8f, mix.centre);
            }
            break;
        case Drums::Light:
        case Drums::Full:
            // A soft kick on 1 and 3 (and the "and" of 3), a light snare on 2 and 4, hats on the eighths.
            place(master, mix.barStart, kickDrum, 1.0f, mix.centre);
            place(master, mix.frameOf(2.0f), kickDrum, 0.9f, mix.centre);
            if (bar % 2 == 1) place(master, mix.frameOf(2.5f), kickDrum, 0.6f, mix.centre);
            if (part.drums == Drums::Full || bar >= part.snareFrom) menuSnares(mix, 0.35f);
            hats(master, mix.waves, mix.score, mix.barStart, 8, 0.22f, 0.12f, Pan(0.3f), 100u);
            if (part.drums == Drums::Full && bar % 2 == 1) {
                place(master, mix.frameOf(3.5f), mix.waves.get(OpenHat, 0, 0, 0, [] { return hat(true, 120u); }), 0.14f,
                      Pan(-0.3f));
            }
            break;
        case Drums::Half:
            // Half time: kick on 1, snare on 3, hats on the quarters with a swung pickup.
            place(master, mix.barStart, kickDrum, 1.0f, mix.centre);
            if (bar % 2 == 1) place(master, mix.frameOf(3.5f), kickDrum, 0.5f, mix.centre);
            place(master, mix.frameOf(2.0f), mix.waves.get(Snare, 0, 0, 0, [] { return snare(0.07f, 11u); }), 0.4f,
                  mix.centre);
            hats(master, mix.waves, mix.score, mix.barStart, 4, 0.18f, 0.18f, Pan(0.35f), 110u);
            place(master, mix.frameOf(3.66f), mix.waves.get(Hat, 0, 0, 200, [] { return hat(false, 200u); }), 0.1f,
                  Pan(-0.35f));
            break;
        case Drums::Sparse:
            // No kick: soft sixteenth shakers and a rim on the 4 of every other bar.
            hats(master, mix.waves, mix.score, mix.barStart, 16, 0.07f, 0.04f, Pan(-0.25f), 130u);
            if (bar % 2 == 1) {
                place(master, mix.frameOf(3.0f), mix.waves.get(Snare, 2, 0, 0, [] { return snare(0.02f, 50u); }), 0.25f,
                      mix.centre);
            }
            if (bar >= part.bars - 2) {
                place(master, mix.barStart, kickDrum, 0.5f + 0.2f * static_cast<float>(bar - part.bars + 2),
                      mix.centre);
            }
            break;
        case Drums::Thin:
            // The drums thin out towards the loop's start, which has none.
            place(master, mix.barStart, kickDrum, 0.9f - 0.2f * static_cast<float>(bar), mix.centre);
            hats(master, mix.waves, mix.score, mix.barStart, 8, 0.2f - 0.04f * static_cast<float>(bar),
                 0.1f - 0.02f * static_cast<float>(bar), Pan(0.3f), 100u);
            break;
        default: break;
    }
    if (part.fill && mix.lastBar()) snareRoll(master, mix.waves, mix.score, mix.barStart, 3.0f, 4, 0.25f, 0.3f);
}

void menuBassNote(const BarMix& mix, float beat, float length, int midi, float gain) {
    const float bassGain = 0.9f;
    const float seconds = mix.score.seconds(length);
    place(mix.master, mix.frameOf(beat),
          mix.waves.get(Bass, midi, static_cast<std::size_t>(seconds * sr), 0, [=] { return bass(seconds, midi); }),
          gain * bassGain, mix.centre);
}

void menuBass(const BarMix& mix) {
    const Part& part = mix.part;
    const Chord& chord = mix.chord();
    const int root = chord.root;
    if (part.bass == BassLine::Long || mix.bar < part.bassFrom) {
        if (part.bass != BassLine::None) menuBassNote(mix, 0, 3.8f, root, 0.75f);
    } else if (part.bass == BassLine::Line) {
        // Root, root, fifth, root an octave up.
        menuBassNote(mix, 0, 1.4f, root, 0.9f);
        menuBassNote(mix, 1.5f, 0.45f, root, 0.7f);
        menuBassNote(mix, 2, 0.9f, root + 7, 0.8f);
        menuBassNote(mix, 3, 0.9f, root + 12, 0.7f);
    } else if (part.bass == BassLine::Walk) {
        // Root, third, fifth, and a step towards the next bar's root.
        const Chord& next = part.chords[static_cast<std::size_t>(mix.bar + 1) % part.chords.size()];
        const int third = chord.notes[1] - chord.notes[0];
        menuBassNote(mix, 0, 0.9f, root, 0.9f);
        menuBassNote(mix, 1, 0.9f, root + third, 0.75f);
        menuBassNote(mix, 2, 0.9f, root + 7, 0.8f);
        menuBassNote(mix, 3, 0.9f, next.root + (next.root > root ? -1 : 1), 0.7f);
    }
}

void pluckAt(const BarMix& mix, float beat, int midi, float gain, float pan) {
    place(mix.master, mix.frameOf(beat), mix.waves.get(Pluck, midi, 0, 0, [midi] { return pluck(midi); }), gain,
          Pan(pan));
}

// The pattern's notes `stepBeats` apart, starting `turn` notes in, alternately left and right by `pan`.
template <std::size_t N>
void pluckPattern(const BarMix& mix, const std::array<int, N>& pattern, std::size_t turn, float stepBeats, float gain,
                  float pan) {
    for (std::size_t step = 0; step < N; ++step) {
        pluckAt(mix, stepBeats * static_cast<float>(step), pattern[(step + turn) % N], gain, step % 2 ? pan : -pan);
    }
}

// An octave above the chord; in the second half of a part it starts two steps later, so a phrase played twice
// over is not played the same way twice.
void menuArpeggio(const BarMix& mix) {
    const auto& notes = mix.chord().notes;
    const std::size_t turn = mix.bar >= mix.part.bars / 2 ? 2 : 0;
    switch (mix.part.arp) {
        case Arp::Quarters:
            pluckPattern(mix, std::array<int, 4>{notes[0] + 12, notes[1] + 12, notes[2] + 12, notes[1] + 12}, turn,
                         1.0f, 0.2f, 0.4f);
            break;
        case Arp::Eighths:
            pluckPattern(mix,
                         std::array<int, 8>{notes[0] + 12, notes[1] + 12, notes[2] + 12, notes[0] + 24, notes[2] + 12,
                                            notes[1] + 12, notes[0] + 12, notes[1] + 12},
                         turn, 0.5f, 0.175f, 0.45f);
            break;
        case Arp::UpDown:
            // Two octaves up and back, the top note on the beat.
            pluckPattern(mix,
                         std::array<int, 8>{notes[0] + 12, notes[2] + 12, notes[1] + 24, notes[0] + 24, notes[2] + 24,
                                            notes[0] + 24, notes[1] + 24, notes[2] + 12},
                         turn, 0.5f, 0.15f, 0.55f);
            break;
        default: break;
    }
}

// How a track plays its melody: the lead's voice and level, the plucked sparkle an octave above it in a part's
// second half, and the octave that doubles it in a doubled part.
struct MelodyStyle {
    Voice voice;
    int variant;  // of the lead's waves, so the two tracks' leads never share one
    float held;   // how much of each note's length it sounds
    float gain, pan;
    float sparkleGain, sparklePan;
    int doubleInterval;  // semitones from the melody to its double
    float doubleGain, doublePan;
};

void playMelody(const BarMix& mix, const MelodyStyle& style) {
    const Bar* notes = mix.melodyBar();
    if (!notes) return;
    const Part& part = mix.part;
    for (const Note& note : *notes) {
        const float seconds = mix.score.seconds(note.length * style.held);
        const std::size_t length = static_cast<std::size_t>(seconds * sr);
        const int midi = note.midi + part.transpose;
        const Voice voice = style.voice;
        placeMelody(mix.master, mix.frameOf(note.beat),
                    mix.waves.get(Lead, midi, length, style.variant, [=] { return lead(seconds, midi, voice); }),
                    style.gain, Pan(style.pan));
        if (mix.bar >= part.bars / 2) {
            const int high = midi + 12;
            place(mix.master, mix.frameOf(note.beat), mix.waves.get(Pluck, high, 0, 0, [high] { return pluck(high); }),
                  style.sparkleGain, Pan(style.sparklePan));
        }
        if (part.doubled) {
            const int doubled = midi + style.doubleInterval;
            placeMelody(mix.master, mix.frameOf(note.beat),
                        mix.waves.get(Lead, doubled, length, style.variant,
                                      [=] { return lead(seconds, doubled, voice); }),
                        style.doubleGain, Pan(style.doublePan));
        }
    }
}

// Bars [fromBar, toBar) of a part that starts at frame `start`.
void renderMenuBars(const Part& part, std::size_t start, int fromBar, int toBar, Loop& master, Waves& waves) {
    const Wave& kickWave = waves.get(Kick, 0, 0, 0, [] { return kick(); });
    for (int bar = fromBar; bar < toBar; ++bar) {
        const BarMix mix = mixOf(part, menuScore, master, waves, kickWave, bar, start);
        menuDrums(mix);
        menuBass(mix);
        // Pad: the chord held through the bar.
        for (int note : mix.chord().notes) {
            placePad(master, waves, mix.barStart, menuScore.seconds(3.8f), note, 0.22f * 0.8f, part.padCutoff, nullptr);
        }
        menuArpeggio(mix);
        // A flute, the sparkle above it and the double an octave up.
        playMelody(mix, {Voice::Flute, 0, 0.92f, 0.5f, -0.1f, 0.16f, 0.35f, 12, 0.2f, 0.2f});
    }
}

}  // namespace

engine::PcmBuffer MusicArt::menu() {
    const std::vector<Part> parts = menuParts();
    Loop master(menuScore.bar() * totalBars(parts), {menuScore.at(0.75f), 0.35f, 0.5f},
                {menuScore.at(1.0f), 0.35f, 0.5f});
    renderParts(parts, menuScore, master, renderMenuBars);
    return finish(master);
}

std::vector<MusicArt::Section> MusicArt::menuSections() { return sectionsOf(menuParts(), menuScore); }

// ---- The match track: driving, a bright square lead over four on the floor. ----

namespace {

const Score matchScore{44100 * 60 / 126};

// The match sits lower: its own roots under the same chord shapes.
const Chord mAm{Am.notes, 33}, mF{F.notes, 29}, mC{{55, 60, 64}, 36}, mG{G.notes, 31}, mEm{Em.notes, 28},
    mDm{{53, 57, 62}, 38};

std::vector<Part> matchParts() {
    const std::vector<Chord> home{mAm, mF, mC, mG};
    const std::vector<Bar> hook{
        {{0, 0.5f, 69},
         {0.5f, 0.5f, 72},
         {1, 0.5f, 76},
         {1.5f, 0.5f, 81},
         {2, 0.5f, 79},
         {2.5f, 0.5f, 76},
         {3, 0.5f, 74},
         {3.5f, 0.5f, 76}},
        {{0, 0.75f, 72}, {0.75f, 0.75f, 69}, {1.5f, 0.5f, 72}, {2, 1, 74}, {3, 0.5f, 76}, {3.5f, 0.5f, 72}},
        {{0, 0.5f, 67},
         {0.5f, 0.5f, 72},
         {1, 0.5f, 76},
         {1.5f, 0.5f, 79},
         {2, 0.5f, 76},
         {2.5f, 0.5f, 74},
         {3, 0.5f, 72},
         {3.5f, 0.5f, 74}},
        {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 1, 67}, {3, 0.5f, 71}, {3.5f, 0.5f, 74}},
    };
    const std::vector<Bar> hookLanding{hook[0],
                                       hook[1],
                                       hook[2],
                                       {{0, 1, 74}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 71}}};
    const std::vector<Bar> answer{
        {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 76}, {3, 1, 79}},
        {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 2, 72}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 1, 84}, {3, 1, 83}},
        {{0, 2, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 71}},
    };
    const std::vector<Bar> answerHigh{answer[0], answer[1], answer[2], {{0, 1, 79}, {1, 1, 83}, {2, 2, 81}}};
    // The break over F - G - Em - Am.
    const std::vector<Bar> low{
        {{0, 1, 72}, {1, 1, 69}, {2, 2, 65}},
        {{0, 1, 71}, {1, 1, 67}, {2, 2, 74}},
        {{0, 1, 71}, {1, 1, 67}, {2, 2, 64}},
        {{0, 3, 69}, {3, 1, 72}},
    };
    // The bridge over Dm - F - Am - G.
    const std::vector<Bar> bridge{
        {{0, 0.5f, 74}, {0.5f, 0.5f, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 77}, {2, 1, 74}, {3, 1, 72}},
        {{0, 0.5f, 72}, {0.5f, 0.5f, 77}, {1, 1, 81}, {2, 0.5f, 79}, {2.5f, 0.5f, 77}, {3, 1, 76}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 72}, {2, 1, 69}, {3, 1, 72}},
        {{0, 0.5f, 74}, {0.5f, 0.5f, 71}, {1, 1, 67}, {2, 1, 71}, {3, 1, 74}},
        {{0, 0.5f, 74}, {0.5f, 0.5f, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 77}, {2, 1, 74}, {3, 1, 77}},
        {{0, 0.5f, 72}, {0.5f, 0.5f, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 72}, {2, 1, 69}, {3, 1, 76}},
        {{0, 2, 74}, {2, 1, 76}, {3, 1, 79}},
    };

    std::vector<Part> parts;
    parts.push_back({"intro", 8, home, Drums::Intro, BassLine::Eighths, Arp::Sixteenths, 1400.0f, {}, 4, 4});
    parts.push_back(
        {"hook", 8, home, Drums::Full, BassLine::Eighths, Arp::EighthsHigh, 2200.0f, join(hook, hookLanding)});
    parts.push_back({"answer", 8, home, Drums::Full, BassLine::Eighths, Arp::Sixteenths, 2200.0f,
                     join(answer, answerHigh), 0, 0, false, true});
    parts.push_back({"break", 8, {mF, mG, mEm, mAm}, Drums::Break, BassLine::Long, Arp::EighthsHigh, 1600.0f, low});
    parts.push_back({"build", 4, {mAm, mF, mG, mG}, Drums::Build, BassLine::Eighths, Arp::Rising, 2400.0f, {}});
    parts.push_back({"hook again", 8, home, Drums::Full, BassLine::Syncopated, Arp::EighthsHigh, 2400.0f,
                     join(hook, hookLanding), 0, 0, true});
    parts.push_back(
        {"bridge", 8, {mDm, mF, mAm, mG}, Drums::Syncopated, BassLine::Syncopated, Arp::Sixteenths, 2000.0f, bridge});
    parts.push_back({"answer again", 8, home, Drums::Full, BassLine::Eighths, Arp::EighthsHigh, 2400.0f,
                     join(answer, answerHigh), 0, 0, true});
    parts.push_back({"outro", 4, home, Drums::Thin, BassLine::Long, Arp::Sixteenths, 1600.0f, hook, 0, 0, false, true});
    return parts;
}

// Four on the floor.
void matchFour(const BarMix& mix, float gain) {
    for (int beat = 0; beat < 4; ++beat) {
        place(mix.master, mix.frameOf(static_cast<float>(beat)), mix.kickWave, gain, mix.centre);
    }
}

// The snare on 2 and 4.
void matchBackbeat(const BarMix& mix, float gain) {
    for (int hit = 0; hit < 2; ++hit) {
        place(mix.master, mix.frameOf(1.0f + 2.0f * static_cast<float>(hit)),
              mix.waves.get(Snare, 0, 0, hit, [hit] { return snare(0.06f, 21u + static_cast<unsigned>(hit)); }), gain,
              mix.centre);
    }
}

// Off-beat hats with a quiet sixteenth shuffle; an open hat at the end of odd bars.
void matchShuffle(const BarMix& mix, float offGain, bool open) {
    for (int step = 0; step < 16; ++step) {
        const bool off = step % 4 == 2;
        const bool openHat = open && off && mix.bar % 2 == 1 && step == 14;
        const int variant = step % 4;
        place(mix.master, mix.frameOf(0.25f * static_cast<float>(step)),
              mix.waves.get(openHat ? OpenHat : Hat, 0, 0, variant,
                            [=] { return hat(openHat, 300u + static_cast<unsigned>(variant)); }),
              off ? offGain : 0.08f, Pan(off ? 0.25f : -0.25f));
    }
}

void matchDrums(const BarMix& mix) {
    const Part& part = mix.part;
    const int bar = mix.bar;
    Loop& master = mix.master;
    const Wave& kickDrum = mix.kickWave;
    switch (part.drums) {
        case Drums::Intro:
            matchFour(mix, 1.0f);
            if (bar >= part.snareFrom) matchBackbeat(mix, 0.6f);
            matchShuffle(mix, 0.3f, false);
            break;
        case Drums::Full:
            matchFour(mix, 1.0f);
            matchBackbeat(mix, 0.6f);
            matchShuffle(mix, 0.3f, true);
            break;
        case Drums::Break:
            // The kick drops out for four bars, then comes back in half time under soft hats.
            if (bar >= 4) {
                place(master, mix.barStart, kickDrum, 0.8f, mix.centre);
                place(master, mix.frameOf(2.5f), kickDrum, 0.5f, mix.centre);
                place(master, mix.frameOf(3.0f), mix.waves.get(Snare, 0, 0, 1, [] { return snare(0.06f, 22u); }), 0.3f,
                      mix.centre);
            }
            hats(master, mix.waves, mix.score, mix.barStart, 8, 0.12f, 0.05f, Pan(0.25f), 330u);
            break;
        case Drums::Build:
            // A roll that speeds up and swells into the hook.
            matchFour(mix, 0.9f + 0.05f * static_cast<float>(bar));
            if (bar < 2) {
                snareRoll(master, mix.waves, mix.score, mix.barStart, 0.0f, 8, 0.5f,
                          0.25f + 0.1f * static_cast<float>(bar));
            } else {
                snareRoll(master, mix.waves, mix.score, mix.barStart, 0.0f, 16, 0.25f,
                          0.35f + 0.15f * static_cast<float>(bar - 2));
            }
            matchShuffle(mix, 0.3f, false);
            break;
        case Drums::Syncopated:
            place(master, mix.barStart, kickDrum, 1.0f, mix.centre);
            place(master, mix.frameOf(1.5f), kickDrum, 0.7f, mix.centre);
            place(master, mix.frameOf(2.0f), kickDrum, 0.9f, mix.centre);
            if (bar % 2 == 1) place(master, mix.frameOf(3.5f), kickDrum, 0.6f, mix.centre);
            matchBackbeat(mix, 0.6f);
            matchShuffle(mix, 0.3f, true);
            break;
        case Drums::Thin:
            matchFour(mix, 1.0f - 0.1f * static_cast<float>(bar));
            if (bar < 2) matchBackbeat(mix, 0.5f);
            matchShuffle(mix, 0.3f - 0.05f * static_cast<float>(bar), false);
            break;
        default: break;
    }
    if (part.fill && mix.lastBar()) snareRoll(master, mix.waves, mix.score, mix.barStart, 3.0f, 4, 0.25f, 0.55f);
}

void matchBassNote(const BarMix& mix, float beat, float length, int midi, float gain) {
    const float seconds = mix.score.seconds(length);
    place(mix.master, mix.frameOf(beat),
          mix.waves.get(Bass, midi, static_cast<std::size_t>(seconds * sr), 0, [=] { return bass(seconds, midi); }),
          gain * 0.85f, mix.centre);
}

void matchBass(const BarMix& mix) {
    const Part& part = mix.part;
    const int root = mix.chord().root;
    if (part.bass == BassLine::Long || mix.bar < part.bassFrom) {
        matchBassNote(mix, 0, part.bass == BassLine::Long ? 3.8f : 1.8f, root, 0.6f);
    } else if (part.bass == BassLine::Eighths) {
        // Driving eighths on the root with an octave jump on the off-beats.
        for (int step = 0; step < 8; ++step) {
            matchBassNote(mix, 0.5f * static_cast<float>(step), 0.4f, root + (step % 2 ? 12 : 0),
                          step % 2 ? 0.7f : 0.9f);
        }
    } else if (part.bass == BassLine::Syncopated) {
        const std::array<float, 6> beats{0.0f, 0.75f, 1.5f, 2.0f, 2.75f, 3.5f};
        for (std::size_t step = 0; step < beats.size(); ++step) {
            matchBassNote(mix, beats[step], 0.4f, root + (step == 2 || step == 5 ? 12 : 0), step % 3 ? 0.7f : 0.9f);
        }
    }
}

// In the second half of a part the arpeggio turns round (down where it went up).
bool turnedRound(const BarMix& mix) { return mix.bar >= mix.part.bars / 2; }

void matchArpeggio(const BarMix& mix) {
    const auto& notes = mix.chord().notes;
    const std::array<int, 4> arp = turnedRound(mix)
                                       ? std::array<int, 4>{notes[2] + 12, notes[1] + 12, notes[0] + 12, notes[1] + 12}
                                       : std::array<int, 4>{notes[0] + 12, notes[1] + 12, notes[2] + 12, notes[1] + 12};
    switch (mix.part.arp) {
        case Arp::Sixteenths:
            for (int step = 0; step < 16; ++step) {
                pluckAt(mix, 0.25f * static_cast<float>(step), arp[static_cast<std::size_t>(step % 4)], 0.18f,
                        step % 2 ? 0.5f : -0.5f);
            }
            break;
        case Arp::EighthsHigh:
            for (int step = 0; step < 8; ++step) {
                pluckAt(mix, 0.5f * static_cast<float>(step), arp[static_cast<std::size_t>(step % 4)] + 12, 0.108f,
                        step % 2 ? 0.5f : -0.5f);
            }
            break;
        case Arp::Rising:
            // Sixteenths climbing an octave bar by bar.
            for (int step = 0; step < 16; ++step) {
                pluckAt(mix, 0.25f * static_cast<float>(step),
                        arp[static_cast<std::size_t>(step % 4)] + (step >= 8 ? 12 : 0) + 12 * (mix.bar / 2),
                        0.12f + 0.02f * static_cast<float>(mix.bar), step % 2 ? 0.5f : -0.5f);
            }
            break;
        default: break;
    }
}

// Bars [fromBar, toBar) of a part that starts at frame `start`.
void renderMatchBars(const Part& part, std::size_t start, int fromBar, int toBar, Loop& master, Waves& waves) {
    // The pad's duck over one beat.
    std::vector<float> duck(matchScore.at(1.0f));
    for (std::size_t i = 0; i < duck.size(); ++i) duck[i] = 1.0f - 0.6f * std::exp(-static_cast<float>(i) / sr / 0.09f);
    const Wave& kickWave = waves.get(Kick, 0, 0, 0, [] { return kick(); });
    for (int bar = fromBar; bar < toBar; ++bar) {
        const BarMix mix = mixOf(part, matchScore, master, waves, kickWave, bar, start);
        matchDrums(mix);
        matchBass(mix);
        // Pad: the chord held through the bar, ducked by the kick.
        for (int note : mix.chord().notes) {
            placePad(master, waves, mix.barStart, matchScore.seconds(3.9f), note, 0.2f * 0.75f, part.padCutoff, &duck);
        }
        matchArpeggio(mix);
        // A square lead, the sparkle above it and the double an octave down.
        playMelody(mix, {Voice::Square, 1, 0.85f, 0.42f * 0.9f, -0.15f, 0.14f, 0.4f, -12, 0.2f * 0.9f, 0.15f});
    }
}

}  // namespace

engine::PcmBuffer MusicArt::match() {
    const std::vector<Part> parts = matchParts();
    Loop master(matchScore.bar() * totalBars(parts), {matchScore.at(0.75f), 0.3f, 0.45f},
                {matchScore.at(0.5f), 0.3f, 0.45f});
    renderParts(parts, matchScore, master, renderMatchBars);
    return finish(master);
}

std::vector<MusicArt::Section> MusicArt::matchSections() { return sectionsOf(matchParts(), matchScore); }
