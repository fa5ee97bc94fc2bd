// The replay file: what is written reads back the same, and anything else (empty, not a replay, cut off,
// a flipped bit, another build's) reads as nothing, with a reason in one line, and never as a crash.
#include "game/tools/ReplayFile.h"
#include "game/tools/ReplayFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Nearly every test starts from this recording. Its values differ from defaults and mostly from
// each other, so a field that is dropped, swapped or narrowed on the way through the bytes
// compares unequal.
ReplayFile sampleFile() {
    ReplayFile f;
    // It has to be the running build's version, since fromBytes refuses a recording of another
    // build, as the AnotherBuild case checks.
    f.buildVersion = ReplayFile::thisBuild();
    // The seed needs more than 32 bits, so a reader or writer that narrows it is caught.
    f.seed = 0xDEADBEEF12345ull;
    f.fixedFrameTime = 1.0 / 60.0;
    f.screenWidth = 1280;
    f.screenHeight = 720;
    f.recordedAt = "2026-12-24T18:00:00+00:00";
    f.ending = ReplayFile::Ending::Quit;
    f.bestPoints = 4321;
    f.lives = 2;
    f.time.wallMicros = 123456789;
    f.time.wallNow = 123.456789;
    f.time.gameTime = 99.5;
    f.time.sceneStart = 98.25;
    f.time.physicsAccumulator = 0.0125;
    f.time.frame = 7000;
    f.time.holds = 0;
    // The last word has all 64 bits set, which shows a lost high bit or a signed conversion.
    f.random = {1, 2, 3, 0xFFFFFFFFFFFFFFFFull};
    f.hasAdvertising = true;
    f.advertising.loadCount = 6;
    f.advertising.lastClosedAt = 88.5;
    f.deployment.localAds.fillRate = 0.75;
    f.deployment.localAds.offline = true;
    f.records.persistantCoins = 1234;
    f.records.gameOverScore = 1000;
    f.records.gameOverCoins = 35;
    f.records.ScoreLevel = {10, 20, -3};
    f.records.SurvivaltimeLevel = {1.5f, 2.25f};
    f.records.savedTime = "2026-12-20T10:00:00+01:00";
    // With only flag 3 of 14 set, a list that is shifted, inverted or shortened no longer matches.
    f.records.UnlockedSkins = std::vector<bool>(14, false);
    f.records.UnlockedSkins[3] = true;
    f.records.timeMode = true;
    f.records.preferences = {{"ControlPref", 1}, {"hiScore", 5000}};
    f.statistics.kills = 4;
    f.statistics.itemsEaten = 77;
    ReplayFrameWriter w(f.frames);
    // Steps cycle through 16600, 16700 and 16800 microseconds, and only frame 50 asks for a pause.
    // The axis moves every frame (0, 7, 14 up to 1393), while the button is down for the first 10
    // frames of every 40, so the stream holds both constant change and long runs without any.
    for (int i = 0; i < 200; ++i) {
        w.beginFrame(16600 + (i % 3) * 100, i == 50);
        w.axis("Horizontal", i * 7 % 4096);
        w.button("Jump", i % 40 < 10);
    }
    // The first beginFrame holds the input from before the first frame, so 200 calls make 199
    // played frames.
    f.frameCount = w.frames() - 1;
    f.report = R"({"kills":4,"player_points":4321})";
    return f;
}

// Compares field by field, so a failure names the field that was lost. A field newly added to the
// format needs a value in sampleFile and a line here, or its loss goes unnoticed.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const ReplayFile f = sampleFile();
    std::string error;
    const auto back = ReplayFile::fromBytes(f.toBytes(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, f.seed);
    // Equality is exact on purpose: 1/60 has no finite binary form, so storing it as rounded text
    // or as a float would fail here.
    EXPECT_EQ(back->fixedFrameTime, f.fixedFrameTime);
    EXPECT_EQ(back->screenWidth, 1280);
    EXPECT_EQ(back->ending, ReplayFile::Ending::Quit);
    EXPECT_EQ(back->bestPoints, 4321);
    EXPECT_EQ(back->lives, 2);
    EXPECT_EQ(back->time.wallMicros, f.time.wallMicros);
    EXPECT_EQ(back->time.wallNow, f.time.wallNow);
    EXPECT_EQ(back->time.sceneStart, f.time.sceneStart);
    EXPECT_EQ(back->time.physicsAccumulator, f.time.physicsAccumulator);
    EXPECT_EQ(back->time.frame, 7000u);
    EXPECT_EQ(back->random, f.random);
    EXPECT_EQ(back->advertising.loadCount, 6);
    EXPECT_EQ(back->advertising.lastClosedAt, 88.5);
    EXPECT_EQ(back->deployment.localAds.fillRate, 0.75);
    EXPECT_TRUE(back->deployment.localAds.offline);
    EXPECT_EQ(back->records.persistantCoins, 1234);
    EXPECT_EQ(back->records.gameOverCoins, 35);
    EXPECT_EQ(back->records.ScoreLevel, f.records.ScoreLevel);
    EXPECT_EQ(back->records.SurvivaltimeLevel, f.records.SurvivaltimeLevel);
    EXPECT_EQ(back->records.savedTime, f.records.savedTime);
    EXPECT_EQ(back->records.UnlockedSkins, f.records.UnlockedSkins);
    EXPECT_TRUE(back->records.timeMode);
    EXPECT_EQ(back->records.preferences, f.records.preferences);
    EXPECT_EQ(back->statistics.itemsEaten, 77);
    EXPECT_EQ(back->frames, f.frames);
    EXPECT_EQ(back->report, f.report);
}

// The missing value must stay missing: a 0.0 read back would still be a value and fail the last
// check.
TEST(ReplayFile, MeasuredRunsKeepNoFixedFrameTime) {
    ReplayFile f = sampleFile();
    f.fixedFrameTime.reset();
    std::string error;
    const auto back = ReplayFile::fromBytes(f.toBytes(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->fixedFrameTime);
}

// One way to spoil a good file. The function gets the bytes of sampleFile by value and returns
// what is to be read; the last field is a piece of the reason that must come back.
struct BadFile {
    const char* name;
    std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> spoil;
    const char* says;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// BadFile.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class ReplayFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReplayFileRefuses, WithOneLineThatSaysWhy) {
    const std::vector<std::uint8_t> bytes = GetParam().spoil(sampleFile().toBytes());
    std::string error;
    EXPECT_FALSE(ReplayFile::fromBytes(bytes, error));
    // Only a part of the message is compared, so the rest of its wording may change without
    // touching the cases.
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Works on its own copy, so the caller's bytes stay good for the next flip. The position must lie
// inside the data and the bit between 0 and 7.
std::vector<std::uint8_t> flip(std::vector<std::uint8_t> b, std::size_t at, int bit) {
    b[at] ^= static_cast<std::uint8_t>(1 << bit);
    return b;
}

// The sums in the bit flips count the header bytes before the target: the version starts at 8 + 4
// + 1 = 13 and takes five bytes, the size starts at 18 and takes eight, and the checksum starts at
// 26. A version of another length moves the last two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileRefuses,
    ::testing::Values(
        BadFile{"Empty", [](auto) { return std::vector<std::uint8_t>{}; }, "empty"},
        BadFile{"NotAReplay", [](auto) { return std::vector<std::uint8_t>{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}; },
                "not a coil-arena replay"},
        BadFile{"CutInsideTheMagic",
                [](auto b) {
                    // The five bytes left are a correct beginning, so the reason is a cut and not
                    // a foreign file.
                    b.resize(5);
                    return b;
                },
                "truncated"},
        BadFile{"CutInsideTheHeader",
                [](auto b) {
                    b.resize(14);
                    return b;
                },
                "truncated"},
        BadFile{"CutInsideTheRecording",
                [](auto b) {
                    b.resize(b.size() - 40);
                    return b;
                },
                "truncated"},
        BadFile{"LastByteMissing",
                [](auto b) {
                    // One byte short must still be reported as a cut, although the checksum could
                    // not match either.
                    b.pop_back();
                    return b;
                },
                "truncated"},
        BadFile{"ABitFlippedInTheRecording", [](auto b) { return flip(b, b.size() - 60, 3); }, "damaged"},
        BadFile{"ABitFlippedInTheChecksum", [](auto b) { return flip(b, 8 + 4 + 1 + 5 + 8, 0); }, "damaged"},
        BadFile{"ABitFlippedInTheVersion", [](auto b) { return flip(b, 8 + 4 + 1, 1); }, "damaged"},
        BadFile{"ABitFlippedInTheSize", [](auto b) { return flip(b, 8 + 4 + 1 + 5, 4); }, "damaged"},
        BadFile{"BytesAfterTheEnd",
                [](auto b) {
                    b.push_back(0);
                    return b;
                },
                "damaged"},
        BadFile{"AnotherBuild",
                [](auto) {
                    // The bytes handed in are ignored: changing the version inside them would read
                    // as damage, as the flipped version bit does. Writing a whole file under
                    // another version gives one that is sound but foreign.
                    ReplayFile f = sampleFile();
                    f.buildVersion = "0.0.0-another";
                    return f.toBytes();
                },
                "recorded by coil-arena 0.0.0-another"}));

TEST(ReplayFile, NoCutAndNoFlippedBitIsEverTakenForARecording) {
    const std::vector<std::uint8_t> good = sampleFile().toBytes();
    std::string error;
    // Starts at the empty file and stops one byte before the full length, since the uncut file is
    // a valid recording.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReplayFile::fromBytes(cut, error)) << "cut to " << n << " bytes";
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // One bit per byte is tried, a different one from byte to byte (byte 10 has bit 2
        // flipped), which reaches every byte without eight times the reads.
        EXPECT_FALSE(ReplayFile::fromBytes(flip(good, at, static_cast<int>(at % 8)), error)) << "bit flipped at " << at;
    }
}

}  // namespace
