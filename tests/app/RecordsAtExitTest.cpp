// What the program stores when it is closed: by SIGTERM in the middle of a match, and at a given frame in the
// menu's first seconds; the next start (the program run again over the same data folder) finds it.
#include "engine/services/Preferences.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

// Runs the built game as a child process over a scratch data folder, ends it by SIGTERM or by its
// frame limit, then starts it again over the same folder to see what was kept. A test's first run
// reports to r1.json and its second to r2.json; the checks read those reports, the preferences
// store and the child's log. The fixture gives every launch the same fixed time step, so a frame
// count converts directly to simulated seconds. A test holds the store open only while no game
// process is running.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A figure of a --report file ("name": value), or -1 when it is not there.
double reported(const std::string& report, const std::string& name) {
    std::smatch m;
    // The name goes into the pattern unescaped, so it must hold no regex characters. Only a number
    // matches: a quoted string or null reads as -1, the same as a missing figure, and so stays
    // distinct from a real 0.
    if (!std::regex_search(report, m, std::regex("\"" + name + "\": ([-0-9.e]+)"))) return -1.0;
    return std::stod(m[1]);
}

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

class RecordsAtExit : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(scratch / "data"); }

    std::vector<std::string> game(std::vector<std::string> args) const {
        // A step is a sixtieth of a second, so 60 frames make one simulated second: --frames 240
        // is 4 s.
        std::vector<std::string> all{COIL_APP,    "--headless", "--fixed-dt",
                                     "0.0166667", "--data-dir", (scratch / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    interop_test::Finished run(std::vector<std::string> args) const { return interop_test::run(game(args), scratch); }

    // Starts the game, waits until its log has shown `needle` `times` times, then sends SIGTERM and waits for
    // the end. The exit code, or -1.
    int runUntilLogThenTerminate(std::vector<std::string> args, const std::string& needle, int times) const {
        const std::vector<std::string> argv = game(args);
        const std::string errFile = (scratch / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // The log goes to a file so that it can be read while the game still runs. O_TRUNC drops
        // what an earlier run left, which would otherwise count towards `times`.
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> raw;
        // These pointers lead into argv's strings, so argv must stay alive and unchanged until
        // posix_spawn has returned.
        for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Has to return before the kill below: without a child pid may still be 0, and kill with
        // pid 0 signals the test's own process group.
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return -1;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            // The whole file is read afresh on each pass, so a line caught half written is found
            // on a later one.
            seen = count(interop_test::slurp(errFile), needle) >= times;
            if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A failed expectation does not leave the function, so the child is still signalled and
        // reaped below.
        EXPECT_TRUE(seen) << "the log never showed \"" << needle << "\" " << times << " times:\n"
                          << interop_test::slurp(errFile);
        kill(pid, SIGTERM);
        int status = 0;
        // The log is read only after the child has ended, so it includes what was written while
        // closing. The wait also lets the caller open the store with the game gone.
        waitpid(pid, &status, 0);
        log = interop_test::slurp(errFile);
        // A child killed by the signal itself gives -1; 0 therefore means that the game took the
        // SIGTERM and exited on its own.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::unique_ptr<engine::Preferences> store() const {
        return std::make_unique<engine::Preferences>(scratch / "data" / "preferences.sqlite");
    }
    std::string report(const std::string& name) const { return interop_test::slurp(scratch / name); }

    app_test::ScratchHome home;
    // Initialised from home, so it must stay declared after it.
    const fs::path scratch = home.path();
    mutable std::string log;
};

TEST_F(RecordsAtExit, ASkinBoughtAndWornAndAGroundChosenSurviveSigtermDuringTheMatchTheyStarted) {
    {
        auto s = store();
        // 2000 coins less the 1000 for the skin leave the 1000 checked below. The next two values
        // are those a start leaves once its welcome gift is claimed, as the last test shows, so no
        // gift adds to the sum.
        s->setInt("coins", 2000);
        s->setInt("oneTimeChecker", 1);
        s->setInt("claimedGiftDays", 1);
        s->setInt("check0", 1);
    }
    // The collection, the lock of skin 1 (skin 0's lock is hidden), the coin unlock, wearing it, a ground, a
    // match; SIGTERM once the match scene runs.
    const int code = runUntilLogThenTerminate({"--frames", "500000",
                                               "--seed",   "3",
                                               "--press",  "SkinsButton@3",
                                               "--press",  "Lock@3.5",
                                               "--press",  "CoinUnlockButton@4",
                                               "--press",  "1@4.5",
                                               "--press",  "ArenasTab@5",
                                               "--press",  "2@5.5",
                                               "--press",  "CollectionClose@6",
                                               "--press",  "EndlessButton@6.5",
                                               "--report", (scratch / "r1.json").string()},
                                              "ads are initialized", 2);
    // The frame limit of 500000 is over 8000 simulated seconds, far past the last press at 6.5 s,
    // so that the signal ends this run and not the limit.
    ASSERT_EQ(code, 0) << log;
    ASSERT_NE(report("r1.json").find("\"scene\": \"GameScene\""), std::string::npos) << "closed during the match";

    const auto next = run({"--frames", "240", "--seed", "3", "--report", (scratch / "r2.json").string()});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(reported(report("r2.json"), "coins_balance"), 1000.0);
    auto s = store();
    EXPECT_EQ(s->getInt("coins"), 1000);
    EXPECT_EQ(s->getInt("check1"), 1) << "unlocked";
    EXPECT_EQ(s->getInt("Skin"), 1) << "and worn";
    EXPECT_EQ(s->getInt("skinPrefValue"), 1);
    EXPECT_EQ(s->getInt("groundValue"), 2);
    EXPECT_EQ(next.err.find("is not unlocked"), std::string::npos) << "no fallback was needed";
}

TEST_F(RecordsAtExit, AMatchClosedBySigtermAfterAKillCountsAsLeavingWouldInTheNextStart) {
    const int code = runUntilLogThenTerminate({"--scene", "GameScene", "--autopilot", "--frames", "500000",
                                               // a seed whose autopilot match has a kill within seconds
                                               "--seed", "13", "--report", (scratch / "r1.json").string()},
                                              "hits player :True", 1);
    ASSERT_EQ(code, 0) << log;
    const std::string atExit = report("r1.json");
    // Without a kill the comparison of totals below could hold as 0 against 0, or as -1 against -1
    // for a missing figure. More than a second of play is likewise needed for the play time check
    // to mean something.
    ASSERT_GE(reported(atExit, "kills_total"), 1.0) << atExit;
    ASSERT_GT(reported(atExit, "sim_seconds"), 1.0);

    const auto next = run({"--frames", "180", "--seed", "3", "--report", (scratch / "r2.json").string()});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::string again = report("r2.json");
    EXPECT_EQ(reported(again, "kills_total"), reported(atExit, "kills_total"));
    EXPECT_EQ(reported(again, "games_played_total"), 1.0);
    EXPECT_EQ(reported(again, "coins_balance"), reported(atExit, "coins_balance")) << "the coins picked up";
    EXPECT_GT(reported(again, "play_time_total"), 1.0) << "the match's time";
}

TEST_F(RecordsAtExit, AFirstStartClosedBeforeItsGiftOpensTheCalendarWithTheGiftNextTime) {
    // The menu opens about 2 s in and its gift comes 2 s later: closed 1.5 s into the menu.
    auto first = run({"--frames", "210", "--seed", "3", "--report", (scratch / "r1.json").string()});
    // 210 frames are 3.5 s: past the menu's opening at 2 s, short of the gift at 4 s.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_NE(report("r1.json").find("\"scene\": \"Home\""), std::string::npos);
    {
        auto s = store();
        EXPECT_EQ(s->getInt("oneTimeChecker"), 0) << "the first start is not over without its gift";
        EXPECT_EQ(s->getInt("coins"), 0);
    }
    // 300 frames are 5 s, which takes this run past the gift at about 4 s.
    auto second = run({"--frames", "300", "--seed", "3", "--report", (scratch / "r2.json").string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(reported(report("r2.json"), "coins_balance"), 120.0) << "the welcome gift";
    auto s = store();
    EXPECT_EQ(s->getInt("oneTimeChecker"), 1);
    EXPECT_EQ(s->getInt("claimedGiftDays"), 1);
    EXPECT_EQ(s->getInt("coins"), 120);
}

}  // namespace
