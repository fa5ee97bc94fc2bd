#include "game/art/MusicArt.h"

#include "game/art/Synth.h"

#include <array>
#include <map>
#include <tuple>
#include <cmath>
#include <vector>

namespace {

constexpr float sr = float(Synth::rate);

// A stereo buffer that wraps: writing past the end lands at the start, which makes the music loop seamless.
struct Loop {
    explicit Loop(std::size_t n) : frames(n), left(n, 0.0f), right(n, 0.0f) {}
    std::size_t frames;
    std::vector<float> left;
    std::vector<float> right;

    // Writes consecutive frames from a start frame on, wrapping at the end (no division per sample).
    struct Cursor {
        Loop& loop;
        std::size_t i;
        void add(float l, float r) {
            loop.left[i] += l;
            loop.right[i] += r;
            if (++i == loop.frames) i = 0;
        }
    };
    Cursor at(std::size_t start) { return Cursor{*this, start % frames}; }
    // Adds this loop into a longer one, repeated end to end (out.frames must be a multiple of frames). A part
    // that repeats every few bars is rendered once as its own short loop; its wrapped tails land in the same
    // places as they would in the long one.
    void mixInto(Loop& out, float gain) const {
        for (std::size_t base = 0; base < out.frames; base += frames) {
            for (std::size_t i = 0; i < frames && base + i < out.frames; ++i) {
                out.left[base + i] += left[i] * gain;
                out.right[base + i] += right[i] * gain;
            }
        }
    }
};

// The per-sample factor of an exponential decay with this time constant: env *= decayFactor(s) each sample.
float decayFactor(float seconds) { return std::exp(-1.0f / (seconds * sr)); }

struct Pan {
    float l, r;
    // -1 left .. 1 right, equal power.
    explicit Pan(float p) : l(std::cos((p + 1.0f) * 0.25f * 3.14159265f)), r(std::sin((p + 1.0f) * 0.25f * 3.14159265f)) {}
};

struct Score {
    float samplesPerBeat;
    std::size_t at(float beat) const { return std::size_t(std::lround(beat * samplesPerBeat)); }
    float seconds(float beats) const { return beats * samplesPerBeat / sr; }
};

// One note or drum hit as a mono waveform; a score places copies of it (scaled and panned) into a loop, so a hit
// or note that recurs is synthesised once. Keys tell the sounds apart.
using Wave = std::vector<float>;

void place(Loop& out, std::size_t start, const Wave& wave, float gain, Pan pan) {
    auto w = out.at(start);
    const float l = gain * pan.l, r = gain * pan.r;
    for (float v : wave) w.add(v * l, v * r);
}

// Linear fade-in over the first few samples, so no note starts with a click.
void fadeIn(Wave& w, float seconds) {
    const std::size_t n = std::min(w.size(), std::size_t(seconds * sr));
    for (std::size_t i = 0; i < n; ++i) w[i] *= float(i) / float(n);
}

Wave kick() {
    Wave w(std::size_t(0.32f * sr));
    float phase = 0.0f, sweep = 115.0f, env = 1.0f;
    const float ks = decayFactor(0.03f), ke = decayFactor(0.11f);
    for (float& v : w) {
        v = Synth::sine(phase) * env;
        phase = Synth::wrap(phase + (45.0f + sweep) / sr);
        sweep *= ks;
        env *= ke;
    }
    fadeIn(w, 0.001f);
    return w;
}

Wave snare(float decay, std::uint32_t seed) {
    NoiseSource noise(seed);
    Wave w(std::size_t(decay * 5.0f * sr));
    float low = 0.0f, phase = 0.0f, rattle = 1.0f, body = 0.5f;
    const float kr = decayFactor(decay), kb = decayFactor(0.04f), k = Synth::lowpass(1400.0f);
    for (float& v : w) {
        const float x = noise.next();
        low += k * (x - low);
        v = (x - low) * rattle + Synth::sine(phase) * body;
        phase = Synth::wrap(phase + 185.0f / sr);
        rattle *= kr;
        body *= kb;
    }
    fadeIn(w, 0.001f);
    return w;
}

Wave hat(bool open, std::uint32_t seed) {
    NoiseSource noise(seed);
    const float decay = open ? 0.09f : 0.022f;
    Wave w(std::size_t(decay * 6.0f * sr));
    float low = 0.0f, env = 1.0f;
    const float ke = decayFactor(decay), k = Synth::lowpass(6500.0f);
    for (float& v : w) {
        const float x = noise.next();
        low += k * (x - low);
        v = (x - low) * env;
        env *= ke;
    }
    fadeIn(w, 0.0008f);
    return w;
}

Wave bass(float seconds, int midi) {
    const float f = Synth::hz(float(midi));
    const float release = 0.04f, ks = decayFactor(0.07f);
    Wave w(std::size_t((seconds + release) * sr));
    float phase = 0.0f, sub = 0.0f, low = 0.0f, sweep = 1500.0f;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = float(i) / sr;
        const float x = 0.55f * Synth::saw(phase, f / sr) + 0.6f * Synth::sine(sub);
        // The filter opens on the attack and closes: a plucked, round bass. (Small-angle form of the coefficient.)
        const float a = Synth::twoPi * (260.0f + sweep) / sr;
        low += a * (1.0f - 0.5f * a) * (x - low);
        sweep *= ks;
        w[i] = low * Synth::adsr(t, seconds + release, 0.004f, 0.12f, 0.75f, release);
        phase = Synth::wrap(phase + f / sr);
        sub = Synth::wrap(sub + f * 0.5f / sr);
    }
    return w;
}

// Two slightly detuned saws through a soft low-pass, one wave per side: a wide, warm chord voice.
std::array<Wave, 2> pad(float seconds, int midi, float cutoff) {
    const float f = Synth::hz(float(midi));
    const float attack = 0.18f, release = 0.35f;
    const float k = Synth::lowpass(cutoff);
    const std::size_t n = std::size_t((seconds + release) * sr);
    const float fa = f * 0.9985f / sr, fb = f * 1.0015f / sr;
    std::array<Wave, 2> w{Wave(n), Wave(n)};
    float a = 0.0f, b = 0.37f, la = 0.0f, lb = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / sr;
        la += k * (Synth::saw(a, fa) - la);
        lb += k * (Synth::saw(b, fb) - lb);
        const float env = Synth::adsr(t, seconds + release, attack, 0.3f, 0.8f, release);
        w[0][i] = (0.8f * la + 0.2f * lb) * env;
        w[1][i] = (0.2f * la + 0.8f * lb) * env;
        a = Synth::wrap(a + fa);
        b = Synth::wrap(b + fb);
    }
    return w;
}

enum class Voice { Flute, Square };

// The melody voice: a breathy triangle for the menu, a brighter square for the match; vibrato grows in.
Wave lead(float seconds, int midi, Voice voice) {
    const float f = Synth::hz(float(midi));
    const float release = 0.08f;
    const float k = Synth::lowpass(voice == Voice::Flute ? 2600.0f : 3800.0f);
    Wave w(std::size_t((seconds + release) * sr));
    float phase = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = float(i) / sr;
        const float vib = 1.0f + 0.005f * std::min(1.0f, std::max(0.0f, t - 0.12f) / 0.2f) * Synth::sine(t * 5.5f);
        const float dt = f * vib / sr;
        const float x = voice == Voice::Flute ? Synth::triangle(phase) + 0.25f * Synth::sine(phase * 2.0f)
                                              : 0.7f * Synth::square(phase, dt) + 0.4f * Synth::triangle(phase);
        low += k * (x - low);
        w[i] = low * Synth::adsr(t, seconds + release, voice == Voice::Flute ? 0.03f : 0.006f, 0.15f, 0.65f, release);
        phase = Synth::wrap(phase + dt);
    }
    return w;
}

// A short plucked note for arpeggios.
Wave pluck(int midi) {
    const float f = Synth::hz(float(midi));
    Wave w(std::size_t(0.4f * sr));
    float phase = 0.0f, env = 1.0f, bright = 0.3f;
    const float ke = decayFactor(0.12f), kb = decayFactor(0.04f);
    for (float& v : w) {
        v = (Synth::triangle(phase) + bright * Synth::sine(phase * 2.0f)) * env;
        phase = Synth::wrap(phase + f / sr);
        env *= ke;
        bright *= kb;
    }
    fadeIn(w, 0.002f);
    return w;
}

// Remembers each distinct note by (instrument, pitch, length, variant), so repeats cost only their mixing.
class Waves {
public:
    template <class Make>
    const Wave& get(int instrument, int midi, std::size_t length, int variant, const Make& make) {
        const auto key = std::make_tuple(instrument, midi, length, variant);
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, make()).first;
        return it->second;
    }

private:
    std::map<std::tuple<int, int, std::size_t, int>, Wave> cache_;
};

// A feedback echo, run round the loop twice so its tail wraps seamlessly too (what a third round would add is
// below hearing); adds only the echoes.
void echo(const Loop& dry, Loop& out, std::size_t delayLeft, std::size_t delayRight, float feedback, float mix) {
    const std::size_t n = dry.frames;
    std::vector<float> l(n, 0.0f), r(n, 0.0f);
    auto run = [n, feedback](const std::vector<float>& in, std::vector<float>& wet, std::size_t delay) {
        delay %= n;
        for (int pass = 0; pass < 2; ++pass) {
            std::size_t j = delay == 0 ? 0 : n - delay;  // i - delay, wrapped
            for (std::size_t i = 0; i < n; ++i) {
                wet[i] = (in[j] + wet[j]) * feedback;
                if (++j == n) j = 0;
            }
        }
    };
    run(dry.left, l, delayLeft);
    run(dry.right, r, delayRight);
    for (std::size_t i = 0; i < n; ++i) {
        out.left[i] += l[i] * mix;
        out.right[i] += r[i] * mix;
    }
}

engine::PcmBuffer finish(const Loop& master) {
    std::vector<float> interleaved(master.frames * 2);
    for (std::size_t i = 0; i < master.frames; ++i) {
        interleaved[2 * i] = master.left[i];
        interleaved[2 * i + 1] = master.right[i];
    }
    engine::PcmBuffer out;
    out.sampleRate = Synth::rate;
    out.channels = 2;
    out.samples = Synth::toPcm(interleaved, 0.8f);
    return out;
}

struct Note {
    float beat;  // from the start of its bar
    float length;
    int midi;
};
using Bar = std::vector<Note>;
using Chord = std::array<int, 3>;

}  // namespace

// Instruments, for the note cache.
enum Instrument { Kick, Snare, Hat, OpenHat, Bass, PadLeft, PadRight, Lead, Pluck };

void placePad(Loop& out, Waves& waves, std::size_t start, float seconds, int midi, float gain, float cutoff) {
    const std::size_t len = std::size_t(seconds * sr);
    const Wave* sides[2] = {nullptr, nullptr};
    std::array<Wave, 2> made;
    auto make = [&] {
        if (made[0].empty()) made = pad(seconds, midi, cutoff);
    };
    sides[0] = &waves.get(PadLeft, midi, len, int(cutoff), [&] { make(); return made[0]; });
    sides[1] = &waves.get(PadRight, midi, len, int(cutoff), [&] { make(); return made[1]; });
    auto w = out.at(start);
    for (std::size_t i = 0; i < sides[0]->size(); ++i) w.add((*sides[0])[i] * gain, (*sides[1])[i] * gain);
}

engine::PcmBuffer MusicArt::menu() {
    const Score score{sr * 60.0f / 100.0f};
    constexpr int bars = 16;
    Loop master(score.at(4.0f * bars));
    Loop melody(master.frames);
    Waves waves;
    const Pan centre(0.0f);

    // C - Am - F - G, one chord a bar.
    const std::array<Chord, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 4> roots{36, 33, 41, 43};
    const std::array<Bar, 4> phraseA{{
        {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 0.5f, 76}, {3.5f, 0.5f, 74}},
        {{0, 1, 72}, {1, 1, 76}, {2, 1.5f, 69}, {3.5f, 0.5f, 72}},
        {{0, 0.5f, 74}, {0.5f, 0.5f, 72}, {1, 1, 69}, {2, 0.5f, 72}, {2.5f, 0.5f, 74}, {3, 1, 77}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 67}},
    }};
    const std::array<Bar, 4> phraseB{{
        {{0, 0.5f, 79}, {0.5f, 0.5f, 81}, {1, 1, 84}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
        {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
        {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 69}},
        {{0, 1, 71}, {1, 1, 74}, {2, 2, 79}},
    }};
    const Bar turnaround{{0, 1, 74}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 67}};

    for (int bar = 0; bar < bars; ++bar) {
        const float b0 = 4.0f * float(bar);
        const int c = bar % 4;
        // Drums: a soft kick on 1 and 3 (and the "and" of 3), a light snare on 2 and 4, hats on the eighths.
        const Wave& k = waves.get(Kick, 0, 0, 0, [] { return kick(); });
        place(master, score.at(b0), k, 1.0f, centre);
        place(master, score.at(b0 + 2.0f), k, 0.9f, centre);
        if (bar % 2 == 1) place(master, score.at(b0 + 2.5f), k, 0.6f, centre);
        if (bar >= 4) {
            for (int s = 0; s < 2; ++s) {
                place(master, score.at(b0 + 1.0f + 2.0f * float(s)), waves.get(Snare, 0, 0, s, [s] { return snare(0.07f, 11u + unsigned(s)); }),
                      0.35f, centre);
            }
        }
        for (int e = 0; e < 8; ++e) {
            const int v = e % 4;  // four noise variants keep the hats from sounding mechanical
            place(master, score.at(b0 + 0.5f * float(e)), waves.get(Hat, 0, 0, v, [v] { return hat(false, 100u + unsigned(v)); }),
                  e % 2 ? 0.22f : 0.12f, Pan(0.3f));
        }
        // Bass: root, root, fifth, root an octave up.
        const int r = roots[std::size_t(c)];
        const std::array<Note, 4> line{{{0, 1.4f, r}, {1.5f, 0.45f, r}, {2, 0.9f, r + 7}, {3, 0.9f, r + 12}}};
        const std::array<float, 4> accents{0.9f, 0.7f, 0.8f, 0.7f};
        for (std::size_t n = 0; n < line.size(); ++n) {
            const float sec = score.seconds(line[n].length);
            const int midi = line[n].midi;
            place(master, score.at(b0 + line[n].beat),
                  waves.get(Bass, midi, std::size_t(sec * sr), 0, [=] { return bass(sec, midi); }), accents[n] * 0.9f, centre);
        }
        // Pad: the chord held through the bar.
        for (int n : chords[std::size_t(c)]) placePad(master, waves, score.at(b0), score.seconds(3.8f), n, 0.22f * 0.8f, 1500.0f);
        // Arpeggio: chord tones up and down an octave higher, in eighths.
        const Chord& ch = chords[std::size_t(c)];
        const std::array<int, 8> arp{ch[0] + 12, ch[1] + 12, ch[2] + 12, ch[0] + 24, ch[2] + 12, ch[1] + 12, ch[0] + 12, ch[1] + 12};
        for (int e = 0; e < 8; ++e) {
            const int midi = arp[std::size_t(e)];
            place(master, score.at(b0 + 0.5f * float(e)), waves.get(Pluck, midi, 0, 0, [midi] { return pluck(midi); }), 0.25f * 0.7f,
                  Pan(e % 2 ? 0.45f : -0.45f));
        }
        // Melody: phrase A, phrase B, A again, B ending on the turnaround that leads back to the start.
        const int section = bar / 4;
        const Bar& notes = section == 3 && c == 3 ? turnaround : (section % 2 == 0 ? phraseA : phraseB)[std::size_t(c)];
        for (const Note& n : notes) {
            const float sec = score.seconds(n.length * 0.92f);
            const int midi = n.midi;
            place(melody, score.at(b0 + n.beat),
                  waves.get(Lead, midi, std::size_t(sec * sr), 0, [=] { return lead(sec, midi, Voice::Flute); }), 0.5f, Pan(-0.1f));
        }
    }
    melody.mixInto(master, 1.0f);
    echo(melody, master, score.at(0.75f), score.at(1.0f), 0.35f, 0.5f);
    return finish(master);
}

engine::PcmBuffer MusicArt::match() {
    const Score score{sr * 60.0f / 126.0f};
    constexpr int bars = 16;
    Loop master(score.at(4.0f * bars));
    Loop pads(master.frames), melody(master.frames);
    Waves waves;
    const Pan centre(0.0f);

    // Am - F - C - G, one chord a bar.
    const std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    const std::array<int, 4> roots{33, 29, 36, 31};
    const std::array<Bar, 4> hook{{
        {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 81}, {2, 0.5f, 79}, {2.5f, 0.5f, 76}, {3, 0.5f, 74}, {3.5f, 0.5f, 76}},
        {{0, 0.75f, 72}, {0.75f, 0.75f, 69}, {1.5f, 0.5f, 72}, {2, 1, 74}, {3, 0.5f, 76}, {3.5f, 0.5f, 72}},
        {{0, 0.5f, 67}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 0.5f, 72}, {3.5f, 0.5f, 74}},
        {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 1, 67}, {3, 0.5f, 71}, {3.5f, 0.5f, 74}},
    }};
    const std::array<Bar, 4> answer{{
        {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 76}, {3, 1, 79}},
        {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 2, 72}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 1, 84}, {3, 1, 83}},
        {{0, 2, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 71}},
    }};

    for (int bar = 0; bar < bars; ++bar) {
        const float b0 = 4.0f * float(bar);
        const int c = bar % 4;
        // Four on the floor, snare on 2 and 4, off-beat hats with a quiet sixteenth shuffle, a roll into the loop.
        const Wave& k = waves.get(Kick, 0, 0, 0, [] { return kick(); });
        for (int q = 0; q < 4; ++q) place(master, score.at(b0 + float(q)), k, 1.0f, centre);
        for (int s = 0; s < 2; ++s) {
            place(master, score.at(b0 + 1.0f + 2.0f * float(s)), waves.get(Snare, 0, 0, s, [s] { return snare(0.06f, 21u + unsigned(s)); }),
                  0.6f, centre);
        }
        if (bar == bars - 1) {
            const Wave& roll = waves.get(Snare, 1, 0, 0, [] { return snare(0.04f, 40u); });
            for (int s = 0; s < 4; ++s) place(master, score.at(b0 + 3.0f + 0.25f * float(s)), roll, 0.25f + 0.1f * float(s), centre);
        }
        for (int s = 0; s < 16; ++s) {
            const bool off = s % 4 == 2;
            const bool open = off && bar % 2 == 1 && s == 14;
            const int v = s % 4;
            place(master, score.at(b0 + 0.25f * float(s)),
                  waves.get(open ? OpenHat : Hat, 0, 0, v, [=] { return hat(open, 300u + unsigned(v)); }), off ? 0.3f : 0.08f,
                  Pan(off ? 0.25f : -0.25f));
        }
        // Bass: driving eighths on the root with an octave jump on the off-beats.
        const int r = roots[std::size_t(c)];
        const float bassSeconds = score.seconds(0.4f);
        for (int e = 0; e < 8; ++e) {
            const int midi = r + (e % 2 ? 12 : 0);
            place(master, score.at(b0 + 0.5f * float(e)),
                  waves.get(Bass, midi, std::size_t(bassSeconds * sr), 0, [=] { return bass(bassSeconds, midi); }),
                  (e % 2 ? 0.7f : 0.9f) * 0.85f, centre);
        }
        // Pad: chord held through the bar (pumped by the kick below).
        for (int n : chords[std::size_t(c)]) placePad(pads, waves, score.at(b0), score.seconds(3.9f), n, 0.2f * 0.75f, 2200.0f);
        // Sixteenth arpeggio in the first four bars, eighths an octave up afterwards.
        const Chord& ch = chords[std::size_t(c)];
        const std::array<int, 4> arp{ch[0] + 12, ch[1] + 12, ch[2] + 12, ch[1] + 12};
        const int steps = bar < 4 ? 16 : 8;
        for (int e = 0; e < steps; ++e) {
            const int midi = arp[std::size_t(e % 4)] + (bar < 4 ? 0 : 12);
            place(master, score.at(b0 + 4.0f * float(e) / float(steps)), waves.get(Pluck, midi, 0, 0, [midi] { return pluck(midi); }),
                  (bar < 4 ? 0.3f : 0.18f) * 0.6f, Pan(e % 2 ? 0.5f : -0.5f));
        }
        // Lead: the hook twice, then the answer phrase, then the hook again with a lower octave beneath.
        if (bar >= 4) {
            const Bar& notes = (bar >= 8 && bar < 12 ? answer : hook)[std::size_t(c)];
            for (const Note& n : notes) {
                const float sec = score.seconds(n.length * 0.85f);
                const std::size_t len = std::size_t(sec * sr);
                const int midi = n.midi;
                place(melody, score.at(b0 + n.beat), waves.get(Lead, midi, len, 1, [=] { return lead(sec, midi, Voice::Square); }),
                      0.42f, Pan(-0.15f));
                if (bar >= 12) {
                    place(melody, score.at(b0 + n.beat),
                          waves.get(Lead, midi - 12, len, 1, [=] { return lead(sec, midi - 12, Voice::Square); }), 0.2f, Pan(0.15f));
                }
            }
        }
    }
    // The pad ducks on every beat, so the kick punches through.
    const std::size_t beat = score.at(1.0f);
    for (std::size_t i = 0; i < pads.frames; ++i) {
        const float t = float(i % beat) / sr;
        const float duck = 1.0f - 0.6f * std::exp(-t / 0.09f);
        master.left[i] += pads.left[i] * duck;
        master.right[i] += pads.right[i] * duck;
    }
    melody.mixInto(master, 0.9f);
    echo(melody, master, score.at(0.75f), score.at(0.5f), 0.3f, 0.45f);
    return finish(master);
}
