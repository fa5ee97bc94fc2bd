// coil-arena replay, run as a program: a recorded match played back headless writes the report its run wrote and
// leaves the data folder as it was; a file that cannot be played is one error line and exit code 1; and the
// recorded matches under tests/replays play back as they were recorded.
#include "tests/support/Process.h"

#include "game/tools/ReplayFile.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

// Drives the built program from outside, both its headless matches and its replay command, and
// judges it by exit code, output streams, reports and the files it leaves. Most tests first play a
// match, pick up its recording by listing the player's replays folder, then play back that file or
// a spoiled copy of it. That is why they check that the folder holds exactly one file. Runs within
// a test share the fixture's scratch folder, so their order matters: a recording has to exist
// before it is replayed, spoiled or compared.
class ReplayCommand : public ::testing::Test {
protected:
    interop_test::Finished run(std::vector<std::string> args) {
        args.insert(args.begin(), COIL_APP);
        return interop_test::run(args, scratch);
    }
    // Counts newline characters, so a message without its closing newline counts as 0 lines and
    // fails a check for exactly one.
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // A short match played by the autopilot, with its report; the recording it left.
    fs::path recordMatch() {
        // 240 frames of a sixtieth of a second are a 4 s match. No --data-dir is passed, so the
        // recording lands in the player's own folder, where `data` points.
        const auto r = run({"--headless", "--scene", "GameScene", "--autopilot", "--frames", "240", "--fixed-dt",
                            "0.0166667", "--seed", "5", "--report", (scratch / "match.json").string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(data / "replays")) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        // The checks above do not stop the function, so an empty list can get here; front() on it
        // would be undefined.
        return files.empty() ? fs::path() : files.front();
    }

    static nlohmann::json load(const fs::path& file) {
        std::ifstream in(file);
        // With exceptions turned off, a missing or malformed file comes back as a discarded value,
        // which the caller has to test for before using it.
        return nlohmann::json::parse(in, nullptr, false);
    }

    app_test::ScratchHome home;
    // Member order matters: scratch is built from home, and data from scratch.
    const fs::path scratch = home.path();
    // The player's own data folder, where the game records its matches.
    const fs::path data = scratch / "data" / "coil-arena";
};

TEST_F(ReplayCommand, APlayedBackMatchWritesTheReportItsRunWrote) {
    const fs::path recording = recordMatch();
    const auto r = run({"replay", recording.string(), "--headless", "--report", (scratch / "replay.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("played back as recorded"), std::string::npos) << r.out;
    nlohmann::json recorded = load(scratch / "match.json"), played = load(scratch / "replay.json");
    ASSERT_FALSE(recorded.is_discarded() || played.is_discarded());
    // Real elapsed time differs from run to run; every other figure has to agree exactly.
    recorded.erase("wall_seconds");
    played.erase("wall_seconds");
    EXPECT_EQ(played, recorded);
    EXPECT_EQ(played["frames"], 240);
}

// Every file under a folder, with its bytes and its time of last change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // The time of change reveals a file rewritten with the same bytes. Keys are relative
        // paths, so comparing two maps also shows files added or removed.
        out[fs::relative(e.path(), folder).string()] = {interop_test::slurp(e.path()), e.last_write_time()};
    }
    return out;
}

TEST_F(ReplayCommand, AReplayLeavesThePlayersRecordsCoinsAndLeaderboardAsTheyWere) {
    // A match that ends a life, so the leaderboard and the best score have something in them.
    const auto played = run({"--headless", "--scene", "GameScene", "--autopilot", "--end-life-at", "1", "--frames",
                             "420", "--fixed-dt", "0.0166667", "--seed", "6"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(data / "replays")) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    ASSERT_TRUE(fs::exists(data / "preferences.sqlite"));
    // Taken after the match has been stored and before the replay starts, so any difference comes
    // from the replay alone.
    const auto before = snapshot(data);
    const auto r = run({"replay", files.front().string(), "--headless"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(snapshot(data), before) << "no file of the data folder was written, and none was added";
}

TEST_F(ReplayCommand, TheGameOversWatchInARunPlaysTheMatchSoFarAsItWasPlayedAndTheRunGoesOn) {
    // Headless, the watch plays a frame per turn of the run up to its end; the game then goes on to --frames.
    const auto r = run({"--headless", "--scene", "GameScene", "--end-life-at", "1", "--frames", "600", "--fixed-dt",
                        "0.0166667", "--seed", "6", "--press", "WatchMatchButton@4"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Both streams are searched together, so the checks do not depend on which one carries a
    // message.
    const std::string said = r.out + r.err;
    EXPECT_NE(said.find("watching the replay"), std::string::npos) << said;
    EXPECT_EQ(said.find("differs from the recording"), std::string::npos) << "the watch played as the match did";
    EXPECT_EQ(said.find("cannot be pressed"), std::string::npos) << said;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(data / "replays")) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u) << "the whole match replaced what was kept of it";
    std::string error;
    const auto file = ReplayFile::read(files.front(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->ending, ReplayFile::Ending::Quit);
    // The press at 4 s falls at frame 240 of the run's 600. A count above 240 shows that the match
    // went on after the watch, and one below 600 that the watched turns were left out.
    EXPECT_LT(file->frameCount, 600u) << "the turns spent watching are no frames of the match";
    EXPECT_GT(file->frameCount, 240u);
}

struct BadReplay {
    const char* name;
    // Writes the spoiled file to `bad`, starting from the valid recording `good` where the case
    // needs one.
    std::function<void(const fs::path& good, const fs::path& bad)> make;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its output; without it
// the struct would be printed as raw bytes.
void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.name; }

// ReplayCommand already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReplayCommandRefuses : public ReplayCommand, public ::testing::WithParamInterface<BadReplay> {};

std::string bytesOf(const fs::path& file) { return interop_test::slurp(file); }
// Binary mode keeps the bytes unaltered, and the temporary stream closes at the end of the
// statement, so the file is complete before the game reads it.
void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

TEST_P(ReplayCommandRefuses, WithOneErrorLineAndExitCodeOne) {
    const fs::path good = recordMatch();
    const fs::path bad = scratch / "bad.replay";
    GetParam().make(good, bad);
    const auto r = run({"replay", bad.string(), "--headless", "--report", (scratch / "r.json").string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("bad.replay"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    // The refusal must come before any report is written.
    EXPECT_FALSE(fs::exists(scratch / "r.json"));
}

// The last case's maker does nothing, so bad.replay does not exist when the command runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayCommandRefuses,
    ::testing::Values(BadReplay{"Truncated",
                                [](const fs::path& good, const fs::path& bad) {
                                    const std::string b = bytesOf(good);
                                    // Multiplies before dividing: of 900 bytes the first 600 are
                                    // kept.
                                    write(bad, b.substr(0, b.size() * 2 / 3));
                                },
                                "truncated"},
                      BadReplay{"BitFlipped",
                                [](const fs::path& good, const fs::path& bad) {
                                    std::string b = bytesOf(good);
                                    // Flips a single bit and keeps the length, so the damage has
                                    // to be found in the content and not by the file's size.
                                    b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
                                    write(bad, b);
                                },
                                "damaged"},
                      BadReplay{"WrongVersion",
                                [](const fs::path& good, const fs::path& bad) {
                                    std::string error;
                                    // Read, changed and written through ReplayFile instead of
                                    // patched in place, so the version is the only thing for the
                                    // command to object to.
                                    std::optional<ReplayFile> f = ReplayFile::read(good, error);
                                    ASSERT_TRUE(f) << error;
                                    f->buildVersion = "0.0.1-older";
                                    const std::vector<std::uint8_t> bytes = f->toBytes();
                                    write(bad, std::string(bytes.begin(), bytes.end()));
                                },
                                "recorded by coil-arena 0.0.1-older"},
                      BadReplay{"Empty", [](const fs::path&, const fs::path& bad) { write(bad, ""); }, "empty"},
                      BadReplay{"NotAReplay",
                                [](const fs::path&, const fs::path& bad) { write(bad, "just some text\n"); },
                                "not a coil-arena replay"},
                      BadReplay{"Missing", [](const fs::path&, const fs::path&) {}, "cannot open"}));

TEST_F(ReplayCommand, ABadOptionIsExitCodeTwo) {
    // Code 2 is for a wrong command line, code 1 for a file that cannot be played. No a.replay is
    // created here, so getting 2 also shows that the options are judged before a missing file is
    // reported.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"replay"},
                                               {"replay", "a.replay", "--speed", "3"},
                                               {"replay", "a.replay", "--bogus"},
                                               {"replay", "a.replay", "--at", "soon"},
                                               {"replay", "a.replay", "b.replay"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.back() << ": " << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
    }
}

// The recorded matches of tests/replays: a change to the game's rules shows here as a match that no longer plays
// out as it was recorded. After a change meant to alter play, record them again: bash scripts/record-test-replays
TEST_F(ReplayCommand, TheRecordedMatchesPlayBackAsTheyWereRecorded) {
    std::vector<fs::path> recordings;
    for (const auto& e : fs::directory_iterator(fs::path(COIL_TESTS_DIR) / "replays")) {
        if (e.path().extension() == ".replay") recordings.push_back(e.path());
    }
    // Directory iteration has no set order; sorting makes failures come out in the same order each
    // time.
    std::sort(recordings.begin(), recordings.end());
    // An empty folder would otherwise pass with nothing played.
    ASSERT_FALSE(recordings.empty());
    for (const fs::path& recording : recordings) {
        const auto r = run({"replay", recording.string(), "--headless"});
        // On failure only the last line of the error output is shown. Searching from size - 2
        // skips the closing newline: for "a\nb\n" it finds the newline at 1 and prints from 2,
        // "b". With a single line nothing is found, and npos + 1 wraps to 0, which takes the whole
        // text.
        EXPECT_EQ(r.exitCode, 0) << recording.filename() << ": "
                                 << r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1)
                                 << "(re-record on purpose with: bash scripts/record-test-replays)";
        EXPECT_NE(r.out.find("played back as recorded"), std::string::npos) << recording.filename();
    }
}

}  // namespace
