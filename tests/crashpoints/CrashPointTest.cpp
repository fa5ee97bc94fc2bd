// The game killed at every write, truncation, sync and rename of its preferences store, and `savefile write`
// killed at every one of the save file's, each in turn; after each kill the store must pass SQLite's integrity
// check, every value in it must be one the store held before or took at one of its commits, and the game must
// start again with that progress. The kills come from a preloaded library (CrashShim.cpp).
#include "tests/support/Process.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// key -> (type, value as text)
using StoreValues = std::map<std::string, std::string>;

struct Killed {
    bool killed = false;
    int exitCode = -1;
};

class CrashPoints : public testing::Test {
protected:
    // Runs argv with the shim preloaded, watching `folder`'s files of these names.
    Killed runWatched(const std::vector<std::string>& argv, const fs::path& folder, const std::string& names,
                      long crashAt, const fs::path& countFile = {}, const fs::path& recordFolder = {}) {
        const pid_t child = ::fork();
        if (child == 0) {
            setenv("LD_PRELOAD", COIL_CRASH_SHIM, 1);
            setenv("COIL_CRASH_DIR", folder.c_str(), 1);
            setenv("COIL_CRASH_FILES", names.c_str(), 1);
            setenv("COIL_CRASH_AT", std::to_string(crashAt).c_str(), 1);
            if (!countFile.empty()) setenv("COIL_CRASH_COUNT", countFile.c_str(), 1);
            if (!recordFolder.empty()) setenv("COIL_CRASH_RECORD", recordFolder.c_str(), 1);
            // The sanitizer runtime would insist on coming first among the loaded libraries.
            const char* asan = std::getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Killed k;
        k.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status)) k.exitCode = WEXITSTATUS(status);
        return k;
    }

    static long readCount(const fs::path& file) {
        std::ifstream in(file);
        long n = -1;
        in >> n;
        return n;
    }

    // The store's values as SQLite reads them from a copy (opening replays the log into the copy, not the
    // original); empty with ok=false when the integrity check fails.
    StoreValues readStore(const fs::path& folder, bool& ok) {
        const fs::path copy = scratch / "check";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = folder / (std::string("preferences.sqlite") + suffix);
            if (fs::exists(from)) fs::copy_file(from, copy / from.filename());
        }
        StoreValues values;
        ok = true;
        if (!fs::exists(copy / "preferences.sqlite")) return values;  // nothing stored yet
        sqlite3* db = nullptr;
        if (sqlite3_open((copy / "preferences.sqlite").c_str(), &db) != SQLITE_OK) {
            ok = false;
            sqlite3_close(db);
            return values;
        }
        const auto each = [&](const char* sql, auto row) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
            int code;
            while ((code = sqlite3_step(s)) == SQLITE_ROW) row(s);
            sqlite3_finalize(s);
            return code == SQLITE_DONE;
        };
        std::string integrity;
        ok = each("PRAGMA integrity_check",
                  [&](sqlite3_stmt* s) { integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
        ok = ok && integrity == "ok";
        // An empty file (killed before the schema's commit) has no table yet: no values.
        bool hasTable = false;
        each("SELECT 1 FROM sqlite_schema WHERE name = 'preferences'", [&](sqlite3_stmt*) { hasTable = true; });
        if (ok && hasTable) {
            // Time stamps come from the wall clock and differ between runs: any one stands for the others.
            static const std::regex stamp(R"(^2:'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d'$)");
            ok = each("SELECT key, type, quote(value) FROM preferences", [&](sqlite3_stmt* s) {
                std::string value = std::to_string(sqlite3_column_int(s, 1)) + ":" +
                                    reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                if (std::regex_match(value, stamp)) value = "2:<a time stamp>";
                values[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = value;
            });
        }
        sqlite3_close(db);
        return values;
    }

    std::vector<std::string> game(const fs::path& data, int frames) const {
        return {COIL_APP,        "--headless", "--autopilot", "--autopilot-choice",   "leave",
                "--end-life-at", "2",          "--frames",    std::to_string(frames), "--fixed-dt",
                "0.05",          "--seed",     "5",           "--data-dir",           data.string()};
    }

    app_test::ScratchHome home{"xdg-data"};
    const fs::path scratch = home.path();
};

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    if (fs::exists(from)) fs::copy(from, to, fs::copy_options::recursive);
}

// Each folder's crash points are shared out among a few test cases (every shards-th point from shard on), so
// that a parallel test run covers them in a fraction of the time; each case makes its own reference run.
struct GameCase {
    const char* name;
    bool fromAFullFolder;
    int shard;
    int shards;
};

class GameCrashPoints : public CrashPoints, public testing::WithParamInterface<GameCase> {};

TEST_P(GameCrashPoints, EveryKillLeavesASoundStoreOfStoredValuesAndTheGameStartsWithIt) {
    constexpr int frames = 600;  // the splash, the menu, a match whose first life ends, leaving it
    const fs::path start = scratch / "start";
    fs::create_directories(start);
    if (GetParam().fromAFullFolder) {
        // A folder a whole earlier session filled.
        ASSERT_EQ(interop_test::run(game(start, frames), scratch).exitCode, 0);
    }
    bool ok = false;
    const StoreValues old = readStore(start, ok);
    ASSERT_TRUE(ok);

    // A clean run, recorded after every operation: every state a kill could leave, and the values the store
    // takes along the way.
    const fs::path clean = scratch / "clean", records = scratch / "records";
    copyFolder(start, clean);
    fs::create_directories(records);
    const Killed reference = runWatched(game(clean, frames), clean, "preferences.sqlite", 0, scratch / "count",
                                        records);
    ASSERT_EQ(reference.exitCode, 0);
    const long points = readCount(scratch / "count");
    ASSERT_GT(points, 5);
    std::map<std::string, std::set<std::string>> allowed;
    for (const auto& [key, value] : old) allowed[key].insert(value);
    for (const auto& entry : fs::directory_iterator(records)) {
        bool recordOk = false;
        for (const auto& [key, value] : readStore(entry.path(), recordOk)) allowed[key].insert(value);
    }
    for (const auto& [key, value] : readStore(clean, ok)) allowed[key].insert(value);

    int kills = 0;
    const fs::path data = scratch / "data";
    long mine = 0;
    for (long at = 1 + GetParam().shard; at <= points; at += GetParam().shards) {
        ++mine;
        copyFolder(start, data);
        const Killed k = runWatched(game(data, frames), data, "preferences.sqlite", at);
        if (!k.killed) continue;  // a run that did fewer operations than the reference
        ++kills;
        const StoreValues found = readStore(data, ok);
        ASSERT_TRUE(ok) << "integrity check after a kill at operation " << at;
        for (const auto& [key, value] : old) {
            EXPECT_TRUE(found.count(key)) << "key " << key << " lost by a kill at operation " << at;
        }
        for (const auto& [key, value] : found) {
            EXPECT_TRUE(allowed[key].count(value))
                << "key " << key << " = " << value << " after a kill at operation " << at << " was never stored";
        }
        // The game starts again, reads that store as it is (no damage, no fresh profile) and stores into it.
        const auto restart = interop_test::run({COIL_APP, "--headless", "--scene", "Home", "--frames", "2",
                                                "--fixed-dt", "0.05", "--data-dir", data.string(), "--report",
                                                (scratch / "restart.json").string()},
                                               scratch);
        EXPECT_EQ(restart.exitCode, 0) << "after a kill at operation " << at << ": " << restart.err;
        EXPECT_EQ(restart.err.find("damaged"), std::string::npos) << restart.err;
        const std::string report = interop_test::slurp(scratch / "restart.json");
        const std::string coins = found.count("coins") ? found.at("coins").substr(2) : "0";
        EXPECT_NE(report.find("\"coins_balance\": " + coins + ","), std::string::npos)
            << "after a kill at operation " << at << " the store held " << coins << " coins";
    }
    std::cout << GetParam().name << ": " << points << " crash points in all, " << kills << " of " << mine
              << " in this part checked\n";
    RecordProperty("crash_points", static_cast<int>(points));
    EXPECT_GE(kills, mine * 9 / 10) << "the runs should repeat the reference's operations";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameCrashPoints,
    testing::Values(GameCase{"FromAnEmptyFolderPart1", false, 0, 4}, GameCase{"FromAnEmptyFolderPart2", false, 1, 4},
                    GameCase{"FromAnEmptyFolderPart3", false, 2, 4}, GameCase{"FromAnEmptyFolderPart4", false, 3, 4},
                    GameCase{"FromAFullFolderPart1", true, 0, 2}, GameCase{"FromAFullFolderPart2", true, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrashPoints, EveryKillOfASaveFileWriteLeavesTheOldFileOrTheNewOne) {
    const fs::path folder = scratch / "saves";
    fs::create_directories(folder);
    const fs::path file = folder / "save.fun";
    const auto write = [&](const std::string& coins) {
        return std::vector<std::string>{COIL_APP,
                                        "savefile",
                                        "write",
                                        file.string(),
                                        "persistantCoins=" + coins,
                                        "savedTime=2026-12-24T10:00:00+00:00",
                                        "check3=1"};
    };
    const auto coinsIn = [&]() -> std::string {
        const auto r = interop_test::run({COIL_APP, "savefile", "read", file.string()}, scratch);
        if (r.exitCode != 0) return "unreadable";
        const auto at = r.out.find("persistantCoins=");
        return r.out.substr(at + 16, r.out.find('\n', at) - at - 16);
    };
    long total = 0;
    for (const bool existing : {false, true}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (existing) {
            ASSERT_EQ(interop_test::run(write("1"), scratch).exitCode, 0);
        }
        ASSERT_EQ(runWatched(write("509"), folder, "save.fun", 0, scratch / "count").exitCode, 0);
        const long points = readCount(scratch / "count");
        ASSERT_GE(points, 3) << "a write, a sync and a rename at least";
        total += points;
        for (long at = 1; at <= points; ++at) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            if (existing) {
                ASSERT_EQ(interop_test::run(write("1"), scratch).exitCode, 0);
            }
            ASSERT_TRUE(runWatched(write("509"), folder, "save.fun", at).killed) << at;
            const std::string coins = fs::exists(file) ? coinsIn() : "none";
            EXPECT_TRUE(coins == (existing ? "1" : "none") || coins == "509") << "kill at " << at << ": " << coins;
            // The next write succeeds and leaves no temporary file behind.
            ASSERT_EQ(interop_test::run(write("600"), scratch).exitCode, 0);
            EXPECT_EQ(coinsIn(), "600");
            int entries = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
            EXPECT_EQ(entries, 1) << "kill at " << at;
        }
    }
    std::cout << "save file: " << total << " crash points\n";
    RecordProperty("crash_points", static_cast<int>(total));
}

}  // namespace
