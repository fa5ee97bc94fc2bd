#include "game/art/SoundArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    const std::vector<std::string> required{"eat", "death", "button", "coin", "booster", "countdown", "musicMenu", "musicMatch"};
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
            for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(sampleAt(p, i, ch) - sampleAt(p, i - 1, ch)));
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
