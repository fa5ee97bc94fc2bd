#include "game/art/SoundArt.h"

#include "game/art/MusicArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Sounds = std::map<std::string, engine::PcmBuffer>;

const Sounds& sounds() {
    static const Sounds made = SoundArt::makeAll();
    return made;
}

int peak(const engine::PcmBuffer& p) {
    int m = 0;
    for (std::int16_t s : p.samples) m = std::max(m, std::abs(int(s)));
    return m;
}

int sampleAt(const engine::PcmBuffer& p, std::size_t frame, int channel) {
    return p.samples[frame * std::size_t(p.channels) + std::size_t(channel)];
}

}  // namespace

TEST(SoundArt, MakesEveryListedSoundAsCleanPcm) {
    const std::vector<std::string> required{"eat",     "death",     "button",    "coin",
                                            "booster", "countdown", "musicMenu", "musicMatch"};
    for (const std::string& name : required) EXPECT_TRUE(sounds().count(name)) << name;
    const std::vector<std::string> names = SoundArt::names();
    EXPECT_EQ(names.size(), sounds().size());
    for (const auto& [name, pcm] : sounds()) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        EXPECT_EQ(pcm.sampleRate, 44100) << name;
        EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2) << name;
        EXPECT_EQ(pcm.samples.size() % std::size_t(pcm.channels), 0u) << name;
        ASSERT_FALSE(pcm.samples.empty()) << name;
        // Loud enough to hear, with headroom: nothing reaches full scale.
        EXPECT_GT(peak(pcm), 8000) << name;
        EXPECT_LE(peak(pcm), 27000) << name;
    }
}

TEST(SoundArt, EffectsAreShortAndStartAndEndInSilence) {
    for (const char* name : {"eat", "death", "button", "coin", "booster", "countdown", "countdownGo"}) {
        const engine::PcmBuffer& p = sounds().at(name);
        EXPECT_EQ(p.channels, 1) << name;
        EXPECT_LT(p.seconds(), 1.5) << name;
        EXPECT_LE(std::abs(int(p.samples.front())), 200) << name << " starts with a click";
        EXPECT_LE(std::abs(int(p.samples.back())), 200) << name << " ends with a click";
    }
}

TEST(SoundArt, MusicLoopsAreLongStereoAndJoinWithoutAClick) {
    for (const char* name : {"musicMenu", "musicMatch"}) {
        const engine::PcmBuffer& p = sounds().at(name);
        EXPECT_EQ(p.channels, 2) << name;
        EXPECT_GE(p.seconds(), 20.0) << name;
        const std::size_t frames = p.frames();
        for (int ch = 0; ch < 2; ++ch) {
            // The step from the last sample back to the first is no bigger than the steps the music makes anyway.
            std::vector<int> steps;
            for (std::size_t i = 1; i < frames; ++i)
                steps.push_back(std::abs(sampleAt(p, i, ch) - sampleAt(p, i - 1, ch)));
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
            const int usual = steps[steps.size() * 99 / 100];
            const int seam = std::abs(sampleAt(p, 0, ch) - sampleAt(p, frames - 1, ch));
            EXPECT_LE(seam, std::max(usual, 300)) << name << " channel " << ch;
        }
        // Music all the way through: no stretch of two seconds is near silence.
        const std::size_t window = 2 * 44100;
        for (std::size_t start = 0; start + window <= frames; start += window) {
            double energy = 0.0;
            for (std::size_t i = start; i < start + window; ++i) energy += std::pow(double(sampleAt(p, i, 0)), 2.0);
            EXPECT_GT(std::sqrt(energy / double(window)), 1000.0) << name << " is quiet from frame " << start;
        }
    }
}

TEST(SoundArt, MakesTheSameSamplesEveryTime) {
    const Sounds again = SoundArt::makeAll();
    for (const auto& [name, pcm] : sounds()) EXPECT_TRUE(again.at(name).samples == pcm.samples) << name;
}

namespace {

struct Track {
    const char* name;
    std::vector<MusicArt::Section> sections;
};

std::vector<Track> tracks() {
    return {{"musicMenu", MusicArt::menuSections()}, {"musicMatch", MusicArt::matchSections()}};
}

// How far apart two stretches of a track are: the mean difference of their samples (every 29th frame, both
// channels; the track wraps) over their mean level. 0 is an exact repeat.
double distance(const engine::PcmBuffer& p, std::size_t a, std::size_t b, std::size_t frames) {
    double diff = 0, level = 0;
    const std::size_t n = p.frames();
    for (std::size_t i = 0; i < frames; i += 29) {
        for (int ch = 0; ch < 2; ++ch) {
            const int x = sampleAt(p, (a + i) % n, ch), y = sampleAt(p, (b + i) % n, ch);
            diff += std::abs(x - y);
            level += 0.5 * (std::abs(x) + std::abs(y));
        }
    }
    return level > 0 ? diff / level : 0;
}

}  // namespace

TEST(MusicArt, EachTrackIsItsPartsEndToEndAndRunsOverTwoMinutes) {
    for (const Track& t : tracks()) {
        const engine::PcmBuffer& p = sounds().at(t.name);
        ASSERT_GE(t.sections.size(), 6u) << t.name;
        double end = 0;
        for (const MusicArt::Section& s : t.sections) {
            EXPECT_NEAR(s.start, end, 1e-6) << t.name << " " << s.name;
            EXPECT_GE(s.bars, 4) << t.name << " " << s.name;
            end = s.start + s.seconds;
        }
        EXPECT_NEAR(end, p.seconds(), 1.0 / 44100) << t.name;
        EXPECT_GE(p.seconds(), 120.0) << t.name;
    }
}

TEST(MusicArt, NoFourBarsOfATrackRepeatAnywhereElseInIt) {
    // Every stretch of four bars that starts on a bar is compared with every other one: an arrangement that
    // repeats itself (the whole loop, or a part played twice over unchanged) has a pair at distance 0; a phrase
    // played again with only its arpeggio turned round measures about 0.16.
    for (const Track& t : tracks()) {
        const engine::PcmBuffer& p = sounds().at(t.name);
        const double barSeconds = t.sections.front().seconds / t.sections.front().bars;
        const std::size_t bar = std::size_t(std::lround(barSeconds * 44100)), bars = p.frames() / bar;
        double closest = 1e9;
        std::string where;
        for (std::size_t i = 0; i < bars; ++i) {
            for (std::size_t j = i + 1; j < bars; ++j) {
                const double d = distance(p, i * bar, j * bar, 4 * bar);
                if (d < closest) {
                    closest = d;
                    where = "bars " + std::to_string(i) + " and " + std::to_string(j);
                }
            }
        }
        EXPECT_GT(closest, 0.1) << t.name << ": the four bars from " << where << " are nearly the same (" << closest
                                << ")";
        std::printf("%s: the closest two stretches of four bars, %s, differ by %.2f\n", t.name, where.c_str(), closest);
    }
}

TEST(MusicArt, ThePartsDifferInLoudnessAndBrightness) {
    // Per part: the level (RMS) and the brightness (the RMS of the sample-to-sample change over the level, which
    // grows with the share of high frequencies). A track whose parts all measured alike would be one part.
    for (const Track& t : tracks()) {
        const engine::PcmBuffer& p = sounds().at(t.name);
        std::vector<double> level, brightness;
        for (const MusicArt::Section& s : t.sections) {
            const std::size_t from = std::size_t(std::lround(s.start * 44100)),
                              to = from + std::size_t(std::lround(s.seconds * 44100));
            double energy = 0, change = 0;
            for (std::size_t i = from + 1; i < to; ++i) {
                for (int ch = 0; ch < 2; ++ch) {
                    const double x = sampleAt(p, i, ch), step = x - sampleAt(p, i - 1, ch);
                    energy += x * x;
                    change += step * step;
                }
            }
            level.push_back(std::sqrt(energy / double(2 * (to - from))));
            brightness.push_back(std::sqrt(change / energy));
        }
        const auto [quiet, loud] = std::minmax_element(level.begin(), level.end());
        EXPECT_GE(*loud / *quiet, 1.26) << t.name << ": no part is even 2 dB quieter than the loudest (" << *quiet
                                        << " against " << *loud << ")";
        // Every change of part is heard: the next part (the first, after the last) measures otherwise.
        for (std::size_t i = 0; i < t.sections.size(); ++i) {
            const std::size_t j = (i + 1) % t.sections.size();
            const double levelChange = std::abs(level[j] / level[i] - 1.0);
            const double brightnessChange = std::abs(brightness[j] / brightness[i] - 1.0);
            EXPECT_GT(std::max(levelChange, brightnessChange), 0.03)
                << t.name << ": \"" << t.sections[i].name << "\" and \"" << t.sections[j].name << "\" measure alike";
        }
    }
}
