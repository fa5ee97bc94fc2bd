/*
 * Tests the local leaderboard service: signing in, reporting scores, keeping a history of runs,
 * and the database file behind them. Requests are queued, and their callbacks run in update(), so
 * the fixture's helpers make a call and then pump one frame. Best scores and run history are
 * separate: reportScore() needs a sign-in and feeds bestScore(), while recordRun() needs none and
 * feeds topRuns(). Tests of lasting data open a second service on the same file; tests that pass
 * {} as the file have nothing on disk to check.
 */
#include "engine/services/LocalGameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DeploymentSettings.h"
#include "tests/support/TestConfig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
// Only to build a database that is not the leaderboard's.
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;
using engine::LocalGameServices;

class GameServicesTest : public testing::Test {
protected:
    void SetUp() override {
        // The switch is global to the process, so TearDown() has to turn it on again for tests
        // that follow. A LogCapture still sees the lines while it is off.
        engine::log::setStderrEnabled(false);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run at the same time apart.
        // The name of a parameterised test holds a '/', so its folder lies one level deeper.
        folder_ = fs::path(testing::TempDir()) / fmt::format("coil-board-{}-{}", getpid(), info->name());
        fs::remove_all(folder_);
    }
    void TearDown() override {
        engine::log::setStderrEnabled(true);
        fs::remove_all(folder_);
    }
    // SetUp() does not make the "data" folder: the service has to create it, and a test that
    // writes the file itself must create it first.
    fs::path file() const { return folder_ / "data" / "leaderboard.sqlite"; }

    // The result of one report, after the frame that delivers it.
    static std::optional<bool> report(LocalGameServices& services, std::int64_t score, const std::string& board) {
        std::optional<bool> result;
        services.reportScore(score, board, [&](bool ok) { result = ok; });
        // Checks that the optional is empty, not that it holds false. A refused report that ran
        // its callback too early would leave an optional holding false, and that fails here too.
        EXPECT_FALSE(result) << "results come from update(), not from inside the call";
        services.update();
        // Stays empty when update() delivered nothing. Callers compare with true or false, so a
        // lost callback fails their check as well.
        return result;
    }
    // Signing in takes effect in update() too, so the service must not be signed in yet when this
    // is called, and is ready for reports when it returns.
    static void signIn(LocalGameServices& services) {
        bool done = false;
        services.authenticate([&](bool ok) { done = ok; });
        EXPECT_FALSE(services.isAuthenticated());
        services.update();
        EXPECT_TRUE(done);
    }

    // The service reads this object while it runs rather than a copy made at construction, so it
    // has to outlive the service. As a member of the fixture it outlives the services local to a
    // test.
    engine::DeploymentSettings settings;
    fs::path folder_;
};

TEST_F(GameServicesTest, AReportBeforeSignInFailsAndAfterItSucceeds) {
    LocalGameServices services({}, settings);
    EXPECT_EQ(services.localUserName(), "");
    engine::LogCapture log;
    EXPECT_EQ(report(services, 500, settings.leaderboardEndless), false);
    EXPECT_TRUE(log.contains("no user is signed in"));
    // The refused score must leave no trace: the best score is still absent, not 500 or 0.
    EXPECT_FALSE(services.bestScore(settings.leaderboardEndless));
    signIn(services);
    EXPECT_EQ(services.localUserName(), LocalGameServices::kLocalUserName);
    EXPECT_EQ(report(services, 500, settings.leaderboardEndless), true);
    EXPECT_EQ(services.bestScore(settings.leaderboardEndless), 500);
}

// Scores are reported in the order listed. An expected best of nullopt stands for a leaderboard
// that got no report.
struct ReportCase {
    std::vector<std::int64_t> endless;
    std::vector<std::int64_t> timed;
    std::optional<std::int64_t> bestEndless;
    std::optional<std::int64_t> bestTimed;
};

class BestScores : public GameServicesTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(BestScores, EachLeaderboardKeepsItsOwnBestScore) {
    LocalGameServices services({}, settings);
    signIn(services);
    for (auto s : GetParam().endless) EXPECT_EQ(report(services, s, settings.leaderboardEndless), true);
    for (auto s : GetParam().timed) EXPECT_EQ(report(services, s, settings.leaderboardTimed), true);
    EXPECT_EQ(services.bestScore(settings.leaderboardEndless), GetParam().bestEndless);
    EXPECT_EQ(services.bestScore(settings.leaderboardTimed), GetParam().bestTimed);
}

// With {900, 400} the later, lower score must not replace 900; with {400, 900} the later one must.
// 5'000'000'000 does not fit in 32 bits: cut to 32 it would come back as 705'032'704.
INSTANTIATE_TEST_SUITE_P(Reports, BestScores,
                         testing::Values(ReportCase{{300}, {}, 300, std::nullopt},
                                         ReportCase{{900, 400}, {}, 900, std::nullopt},
                                         ReportCase{{400, 900}, {1200}, 900, 1200},
                                         ReportCase{{5'000'000'000LL}, {300, 300}, 5'000'000'000LL, 300}));

TEST_F(GameServicesTest, AReportToALeaderboardTheDeploymentDoesNotNameFails) {
    LocalGameServices services({}, settings);
    // Signed in first, so the failures below can come from the leaderboard's name alone.
    signIn(services);
    for (const std::string board : {"", "no.such.board", "'; DROP TABLE scores; --"}) {
        engine::LogCapture log;
        EXPECT_EQ(report(services, 700, board), false) << board;
        EXPECT_TRUE(log.contains("no such leaderboard"));
        EXPECT_FALSE(services.bestScore(board));
    }
    settings.leaderboardTimed = "renamed.timed";  // read afresh at every report
    EXPECT_EQ(report(services, 700, "renamed.timed"), true);
}

TEST_F(GameServicesTest, ScoresLastAcrossRunsInTheDataFolder) {
    {
        LocalGameServices services(file(), settings);
        EXPECT_TRUE(services.isPersistent());
        signIn(services);
        EXPECT_EQ(report(services, 1234, settings.leaderboardTimed), true);
    }
    LocalGameServices again(file(), settings);
    // Reading a best score needs no sign-in: this service has not authenticated.
    EXPECT_EQ(again.bestScore(settings.leaderboardTimed), 1234);
    EXPECT_FALSE(again.isAuthenticated()) << "every run signs in anew";
}

TEST_F(GameServicesTest, TheEngineKeepsItsLeaderboardInTheDataFolder) {
    engine::EngineConfig config = testing_support::testConfig();
    // The engine puts the file directly into its data folder, so it is looked for at folder_ /
    // "leaderboard.sqlite" and not at file().
    config.dataFolder = folder_;
    engine::Engine engine(config);
    std::optional<bool> reported;
    // A caller that does not want the result may pass no callback. The step() after it lets the
    // sign-in take effect before the score is reported.
    engine.gameServices().authenticate(nullptr);
    engine.step();
    engine.gameServices().reportScore(800, engine.deployment().leaderboardEndless, [&](bool ok) { reported = ok; });
    engine.step();
    EXPECT_EQ(reported, true);
    EXPECT_TRUE(fs::exists(folder_ / "leaderboard.sqlite"));
}

struct ForeignCase {
    const char* name;
    bool sqlite;  // an SQLite database of another program, else a file that is no database at all
};

class ForeignFile : public GameServicesTest, public testing::WithParamInterface<ForeignCase> {};

// The service must fall back to memory with one error that names the file, and still accept
// reports. The bytes are read before the service opens the file and again after a report, so a
// write at either point would show.
TEST_P(ForeignFile, AFileThatIsNotOurLeaderboardIsLeftAsItIsAndScoresAreKeptInMemory) {
    fs::create_directories(file().parent_path());
    if (GetParam().sqlite) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else {
        std::ofstream(file(), std::ios::binary) << std::string(4096, 'x');
    }
    auto bytes = [&] {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    engine::LogCapture log;
    LocalGameServices services(file(), settings);
    EXPECT_FALSE(services.isPersistent());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(file().string()));
    signIn(services);
    EXPECT_EQ(report(services, 600, settings.leaderboardEndless), true);
    EXPECT_EQ(services.bestScore(settings.leaderboardEndless), 600);
    EXPECT_EQ(bytes(), before);
}

// The generator puts the case's name into the test's name, so names must be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Files, ForeignFile,
                         testing::Values(ForeignCase{"AnotherProgramsDatabase", true},
                                         ForeignCase{"NotADatabase", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

TEST_F(GameServicesTest, EveryRunIsKeptWithoutSignInAndTheBestComeFirstTheEarlierOfEqualScoresFirst) {
    LocalGameServices services({}, settings);
    // The history mixes both leaderboards. The order must be 4210, then the 700 of the 20th, then
    // the 700 of the 22nd, so topRuns(3) leaves out the 300.
    const engine::LeaderboardRun runs[] = {
        {700, settings.leaderboardEndless, "endless", 12.5, "2026-12-20T10:00:00+00:00"},
        {4210, settings.leaderboardTimed, "timed", 244.0, "2026-12-21T10:00:00+00:00"},
        {700, settings.leaderboardTimed, "timed", 30.0, "2026-12-22T10:00:00+00:00"},
        {300, settings.leaderboardEndless, "endless", 2.0, "2026-12-23T10:00:00+00:00"}};
    for (const auto& run : runs) EXPECT_TRUE(services.recordRun(run));
    const std::vector<engine::LeaderboardRun> top = services.topRuns(3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 4210);
    EXPECT_EQ(top[0].mode, "timed");
    EXPECT_EQ(top[0].leaderboardId, settings.leaderboardTimed);
    EXPECT_DOUBLE_EQ(top[0].lifeSeconds, 244.0);
    EXPECT_EQ(top[0].playedAtUtc, "2026-12-21T10:00:00+00:00");
    EXPECT_EQ(top[1].playedAtUtc, "2026-12-20T10:00:00+00:00") << "700 twice: the earlier run first";
    EXPECT_EQ(top[2].playedAtUtc, "2026-12-22T10:00:00+00:00");
    // Asking for more runs than there are gives the four that exist, and asking for none gives an
    // empty list.
    EXPECT_EQ(services.topRuns(10).size(), 4u);
    EXPECT_TRUE(services.topRuns(0).empty());
    EXPECT_FALSE(services.bestScore(settings.leaderboardTimed)) << "a run is history, not a report";
}

TEST_F(GameServicesTest, RunsOutliveTheProgramAndTextIsStoredAsItIs) {
    // Spliced into a statement, this text would end its literal and drop the table. It goes into
    // three text fields, so each of them has to be stored as plain data.
    const std::string odd = "x'); DROP TABLE runs; --";
    {
        LocalGameServices services(file(), settings);
        ASSERT_TRUE(services.isPersistent());
        EXPECT_TRUE(services.recordRun({900, odd, odd, 5.0, odd}));
    }
    LocalGameServices again(file(), settings);
    const std::vector<engine::LeaderboardRun> top = again.topRuns(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 900);
    EXPECT_EQ(top[0].leaderboardId, odd);
    EXPECT_EQ(top[0].mode, odd);
    EXPECT_EQ(top[0].playedAtUtc, odd);
}

TEST_F(GameServicesTest, TheRunsOfAMatchAreGivenItsRecordingAndOnlyThey) {
    LocalGameServices services(file(), settings);
    EXPECT_EQ(services.latestRunId(), 0) << "no run yet";
    EXPECT_TRUE(services.recordRun({500, settings.leaderboardEndless, "endless", 9.0, "2026-12-20T10:00:00+00:00"}));
    // A match begins: its runs are those kept from here on (a life, a respawn, a second life).
    const std::int64_t before = services.latestRunId();
    EXPECT_GT(before, 0);
    EXPECT_TRUE(services.recordRun({800, settings.leaderboardEndless, "endless", 20.0, "2026-12-21T10:00:00+00:00"}));
    EXPECT_TRUE(services.recordRun({1200, settings.leaderboardEndless, "endless", 30.0, "2026-12-21T10:01:00+00:00"}));
    const std::string odd = "match-000007-1200.replay'); DROP TABLE runs; --";
    // Names the recording of runs whose id is greater than the given one. The 500 run has exactly
    // the id in before, so it is left out, and the 800 and 1200 runs get the text.
    EXPECT_TRUE(services.nameRecording(before, odd));
    // A second service reads the file while the first is still open, so it sees what has been
    // stored, not what the first holds in memory.
    const std::vector<engine::LeaderboardRun> top = LocalGameServices(file(), settings).topRuns(10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].recording, odd) << "the text is stored as it is";
    EXPECT_EQ(top[1].recording, odd);
    EXPECT_EQ(top[2].score, 500);
    EXPECT_EQ(top[2].recording, "") << "the run before the match keeps none";
    EXPECT_GT(top[0].id, top[1].id) << "the later run has the larger number";
}

TEST_F(GameServicesTest, AHistoryKeptBeforeRecordingsWereLinkedIsKeptAndGainsTheirColumn) {
    fs::create_directories(file().parent_path());
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file().string().c_str(), &raw), SQLITE_OK);
        // The runs table has no column for recordings, and there is no other table. Opening it
        // must add the column without losing the row.
        const char* old =
            "PRAGMA application_id = 1131374956;"
            "CREATE TABLE runs (id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, mode TEXT NOT NULL, "
            "score INTEGER NOT NULL, life_seconds REAL NOT NULL, played_at_utc TEXT NOT NULL);"
            "INSERT INTO runs (leaderboard, mode, score, life_seconds, played_at_utc) "
            "VALUES ('board', 'timed', 640, 12.0, '2026-12-01T10:00:00+00:00');";
        EXPECT_EQ(sqlite3_exec(raw, old, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    LocalGameServices services(file(), settings);
    ASSERT_TRUE(services.isPersistent());
    std::vector<engine::LeaderboardRun> top = services.topRuns(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 640);
    EXPECT_EQ(top[0].recording, "");
    // Ids start at 1, so 0 takes in the whole history, here the one old row.
    EXPECT_TRUE(services.nameRecording(0, "match-000001-640.replay"));
    top = services.topRuns(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].recording, "match-000001-640.replay");
}

}  // namespace
