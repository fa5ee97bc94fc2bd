// coil-arena run as a program: command-line errors, help and version, and headless screenshots.
#include "tests/support/Process.h"

#include "engine/services/Preferences.h"
#include "tests/support/ScratchHome.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture object for each test, so settings, saves and logs left by one
// test are not handed on through these members. The tests find the program's files under scratch,
// in its config, data and state folders.
class AppTest : public ::testing::Test {
protected:
    interop_test::Finished run(std::vector<std::string> args) {
        // The program's path goes first, as argument zero, so the tests list only what a user
        // would type after it.
        args.insert(args.begin(), COIL_APP);
        return interop_test::run(args, scratch);
    }
    interop_test::Finished run_shell(const std::string& command) {
        // The command is one argument to the shell, so any quoting inside it is up to the caller.
        return interop_test::run({"/bin/sh", "-c", command}, scratch);
    }
    // The same, stopped after this many seconds (exit code 124) if it hangs.
    interop_test::Finished runWithin(int seconds, std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/timeout", std::to_string(seconds), COIL_APP});
        return interop_test::run(args, scratch);
    }
    // Counts newline characters, so a message without a final newline would count as zero lines
    // and fail a check for one.
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    app_test::ScratchHome home;
    // Initialised from home, so it must stay declared after it: members are built in the order of
    // their declaration.
    const fs::path scratch = home.path();
};

// One rejected command line: the arguments without the program's name, and a piece of text the
// error must contain so the user can see what was wrong.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the struct's namespace. Without it a failure would show the struct's raw bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class AppBadCommandLine : public AppTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(AppBadCommandLine, IsOneErrorLineAndExitCodeTwo) {
    const auto r = run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    // Also holds for values that contain a newline themselves: the message may not pass the break
    // on as it is.
    EXPECT_EQ(lines(r.err), 1) << r.err;
    // Short enough to read at a glance in a terminal, whatever the value was.
    EXPECT_LE(r.err.size(), 140u) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    // Errors belong on standard error alone, so a script that reads the output gets nothing it
    // could take for a result.
    EXPECT_TRUE(r.out.empty());
}

// The boundary cases count as much as the plain ones. 18446744073709551616 is two to the 64th, one
// more than a 64-bit seed can hold, and the value of 400 nines can meet the 140-character limit
// only if the message shortens it. The last argument turns each case's name into the test's name,
// so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppBadCommandLine,
    ::testing::Values(
        BadCommandLine{"UnknownOption", {"--bogus"}, "--bogus"},
        BadCommandLine{"StrayArgument", {"gallery"}, "gallery"},
        BadCommandLine{"ZeroFrames", {"--headless", "--frames", "0"}, "--frames"},
        BadCommandLine{"FramesNotANumber", {"--frames", "many"}, "--frames"},
        BadCommandLine{"FramesWithoutValue", {"--headless", "--frames"}, "--frames"},
        BadCommandLine{"NegativeFrameTime", {"--fixed-dt", "-0.1"}, "--fixed-dt"},
        BadCommandLine{"SeedNotANumber", {"--seed", "abc"}, "--seed"},
        BadCommandLine{"WindowNotASize", {"--window", "big"}, "--window"},
        BadCommandLine{"WindowTooSmall", {"--window", "10x10"}, "--window"},
        BadCommandLine{"WindowWithJunk", {"--window", "800x600px"}, "--window"},
        BadCommandLine{"UnknownScene", {"--headless", "--frames", "1", "--scene", "Nowhere"}, "Nowhere"},
        BadCommandLine{"PressWithoutTime", {"--press", "SkinsButton"}, "--press"},
        BadCommandLine{"PressAtNegativeTime", {"--press", "SkinsButton@-1"}, "--press"},
        BadCommandLine{"PressWithoutName", {"--press", "@3"}, "--press"},
        BadCommandLine{"NegativeSeed", {"--headless", "--frames", "1", "--seed", "-1"}, "--seed"},
        BadCommandLine{"EmptySeed", {"--headless", "--frames", "1", "--seed", ""}, "--seed"},
        BadCommandLine{"SeedPastSixtyFourBits", {"--headless", "--seed", "18446744073709551616"}, "--seed"},
        BadCommandLine{"SeedWithSign", {"--headless", "--seed", "+5"}, "--seed"},
        BadCommandLine{"FrameTimeNaN", {"--headless", "--frames", "1", "--fixed-dt", "nan"}, "--fixed-dt"},
        BadCommandLine{"FrameTimeInfinite", {"--headless", "--fixed-dt", "inf"}, "--fixed-dt"},
        BadCommandLine{"EndOfLifeNaN", {"--headless", "--frames", "1", "--end-life-at", "nan"}, "--end-life-at"},
        BadCommandLine{"EmptyDataFolder", {"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir"},
        BadCommandLine{"EmptyDataFolderWithEquals", {"--headless", "--data-dir="}, "--data-dir"},
        BadCommandLine{"EmptyScene", {"--headless", "--frames", "1", "--scene", ""}, "--scene"},
        BadCommandLine{"EmptyReport", {"--headless", "--frames", "1", "--report", ""}, "--report"},
        BadCommandLine{"ValueWithANewline", {"--headless", "--window", "800\nx600"}, "--window"},
        BadCommandLine{"SceneWithANewline", {"--headless", "--scene", "Home\nGameScene"}, "--scene"},
        BadCommandLine{"VeryLongValue", {"--headless", "--seed", std::string(400, '9')}, "--seed"},
        BadCommandLine{"UnknownOptionWithANewline", {"--bo\ngus"}, "unknown option"},
        BadCommandLine{"FlagWithAValue", {"--headless=yes"}, "--headless"},
        BadCommandLine{"OptionGivenTwice", {"--frames", "3", "--frames", "4"}, "--frames"},
        BadCommandLine{"BadAutopilotChoice", {"--autopilot-choice", "maybe"}, "--autopilot-choice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, HelpListsTheOptionsAndVersionNamesTheGame) {
    const auto help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--fixed-dt", "--seed", "--scene", "--screenshot",
                               "--data-dir", "--window", "--fullscreen", "--mute", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const auto version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Accepts any version whose first number is 0.
    EXPECT_NE(version.out.find("coil-arena 0."), std::string::npos) << version.out;
}

TEST_F(AppTest, ValuesMayFollowAnEqualsSignAndTheLargestSeedIsTaken) {
    const auto r = run({"--headless", "--scene=Gallery", "--frames=2", "--fixed-dt=0.02", "--seed=18446744073709551615",
                        "--data-dir=" + (scratch / "d").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The largest 64-bit value must come back digit for digit. Read through a double it would
    // round up to two to the 64th, and through a signed integer it would not fit.
    EXPECT_NE(r.err.find("seed 18446744073709551615"), std::string::npos) << r.err;
}

TEST_F(AppTest, HeadlessGalleryScreenshotIsAPictureOfTheWindowSize) {
    const fs::path shot = scratch / "gallery.png";
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "5", "--fixed-dt", "0.02", "--seed", "7",
                        "--window", "640x360", "--screenshot", shot.string()});
    // An assertion and not an expectation, because without a picture the rest of the test has
    // nothing to look at.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);
    // Something was drawn: not one flat colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion gives every pixel four bytes, whatever format the PNG was loaded in, which is
    // what lets the loop read pixels as Uint32.
    ASSERT_NE(rgba, nullptr);
    std::vector<Uint32> seen;
    // Steps of 17 and 13 give 22 rows of 50 samples on a 640x360 picture, 1100 in all, of which
    // more than 100 must differ.
    for (int y = 0; y < rgba->h; y += 17) {
        for (int x = 0; x < rgba->w; x += 13) {
            // The pitch is the length of a row in bytes and may include padding, so it, and not
            // the width, leads to the next row.
            seen.push_back(static_cast<const Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
        }
    }
    // unique only drops equal neighbours, so the colours must be sorted first for the count to be
    // right.
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 100);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    EXPECT_FALSE(fs::exists(scratch / "state" / "coil-arena" / "window.toml")) << "no window, nothing to remember";
    EXPECT_TRUE(fs::exists(scratch / "state" / "coil-arena" / "coil-arena.log"));
}

TEST_F(AppTest, AScreenshotThatCannotBeWrittenIsAnErrorAndExitCodeOne) {
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "1", "--window", "320x180", "--screenshot",
                        (scratch / "missing-folder" / "shot.png").string()});
    // A command line that is well formed but cannot be carried out ends with 1, unlike a bad
    // command line, which ends with 2. Here the picture's folder does not exist.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("shot.png"), std::string::npos) << r.err;
}

TEST_F(AppTest, APlainStartShowsTheSplashThenTheMenuAndScriptedPressesReachIt) {
    // Five seconds: the menu opens about two seconds in; the skins button is pressed at four.
    const auto r = run({"--headless", "--frames", "300", "--fixed-dt", "0.0166667", "--seed", "3", "--press",
                        "SkinsButton@4", "--report", (scratch / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The report is searched as plain text, so the patterns below depend on its exact spacing,
    // line breaks and indentation as well as on its values.
    std::ifstream in(scratch / "r.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"scene\": \"Home\""), std::string::npos) << report;
    // The closing bracket is part of the pattern: these two scenes, in this order, and no third.
    EXPECT_NE(report.find("\"scenes_visited\": [\n    \"Splash\",\n    \"Home\"\n  ]"), std::string::npos) << report;
    // A press that finds no button is only reported on standard error and the run still ends with
    // 0, so the missing message is what shows that the press arrived.
    EXPECT_EQ(r.err.find("no button \"SkinsButton\""), std::string::npos) << r.err;
    // The records the menu stored on opening are in the data folder.
    EXPECT_TRUE(fs::exists(scratch / "data" / "coil-arena" / "preferences.sqlite"));
}

TEST_F(AppTest, TheReportNamesThePlayersPlaceTheTablesRowsAndTheLocalLeaderboardsBestRuns) {
    // A life ended three seconds in: the run ends at the game over, which is still up at the end (a new player
    // gets no interstitial there, so the autopilot leaves soon after it opens).
    const auto r = run({"--headless", "--scene", "GameScene", "--autopilot", "--autopilot-choice", "leave",
                        "--end-life-at", "3", "--frames", "300", "--fixed-dt", "0.0166667", "--seed", "7", "--data-dir",
                        (scratch / "d").string(), "--report", (scratch / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(scratch / "r.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"player_rank\": "), std::string::npos) << report;
    // The check above only asks that the key is there; this one rules out 0, which would mean no
    // place.
    EXPECT_EQ(report.find("\"player_rank\": 0"), std::string::npos) << "a place in the arena" << report;
    // The place at the death; the arena's six first, without the player, who is no longer in it.
    EXPECT_NE(report.find("\"standings\": [\n    {\n      \"is_player\": false"), std::string::npos) << report;
    EXPECT_NE(report.find("\"place\": 6"), std::string::npos) << report;
    // Together with the first row's is_player being false, this shows that the dead player does
    // not appear in the table under that name.
    EXPECT_EQ(report.find("\"name\": \"YOU\""), std::string::npos) << report;
    // The game over's run, with its mode, its life and its date.
    EXPECT_NE(report.find("\"leaderboard_top\": [\n    {\n      \"life_seconds\": 3.0"), std::string::npos) << report;
    EXPECT_NE(report.find("\"mode\": \"endless\""), std::string::npos) << report;
    // Only the century is fixed, since the date is that of the test run.
    EXPECT_NE(report.find("\"played_at_utc\": \"20"), std::string::npos) << report;
}

TEST_F(AppTest, ABadSettingIsNamedWithItsLineAndTheGameStillRuns) {
    fs::create_directories(scratch / "config" / "coil-arena");
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the game starts. The bad value is on the file's second line, the number the
    // message must give.
    std::ofstream(scratch / "config" / "coil-arena" / "settings.toml") << "[window]\nwidth = \"wide\"\n";
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("settings.toml:2: window.width"), std::string::npos) << r.err;
}

TEST_F(AppTest, AFifoInThePlaceOfTheSettingsOrTheLogIsNamedAndTheGameRunsOnWithoutWaiting) {
    const fs::path config = scratch / "config" / "coil-arena", state = scratch / "state" / "coil-arena";
    fs::create_directories(config);
    fs::create_directories(state);
    // Opening a FIFO for reading normally waits until someone opens it for writing, and the other
    // way round. Nobody holds the other end here, so a plain open would hang.
    ASSERT_EQ(::mkfifo((config / "settings.toml").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((state / "coil-arena.log").c_str(), 0644), 0);
    // A hang is turned into exit code 124 after 30 seconds, which fails the next check and does
    // not stall the whole suite.
    const auto r = runWithin(30, {"--headless", "--scene", "Gallery", "--frames", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("settings.toml is a FIFO"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("coil-arena.log"), std::string::npos) << r.err;
    // Both must still be FIFOs afterwards: the game may pass them over but not replace them with
    // files of its own.
    EXPECT_TRUE(fs::is_fifo(config / "settings.toml"));
    EXPECT_TRUE(fs::is_fifo(state / "coil-arena.log"));
}

TEST_F(AppTest, TheLogIsTimeStampedAndAnOversizedOneIsRotatedAtStart) {
    const fs::path state = scratch / "state" / "coil-arena";
    fs::create_directories(state);
    // Five times 1048576, or 5242880 bytes; with the newline written after it the file has
    // 5242881, the size the rotated log must have.
    const std::string old(5u << 20, 'x');
    { std::ofstream(state / "coil-arena.log") << old << "\n"; }
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fs::file_size(state / "coil-arena.log.1"), old.size() + 1);
    // The new log must begin with a line of its own, so the old text was moved away and not added
    // to.
    std::ifstream in(state / "coil-arena.log");
    std::string first;
    std::getline(in, first);
    // Date, time with three digits of milliseconds, Z for UTC, a space and then the start of a
    // word.
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z \w)"))) << first;
}

// A game started in the background, killed with SIGKILL when the test is done with it.
class BackgroundGame {
public:
    // Returns as soon as the process is started, without waiting for the game to be ready; callers
    // must wait for a sign of it, such as its lock.
    BackgroundGame(std::vector<std::string> args, const fs::path& scratch) {
        args.insert(args.begin(), COIL_APP);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change from here until the
        // spawn. The list has to end with a null pointer.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string err = (scratch / "background-stderr.txt").string();
        // Descriptor 1 is standard output and 2 is standard error. The errors go to a file in the
        // scratch folder, so a failed start can be looked into.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn reports failure by its return value, and the pid is then unspecified, so it
        // is put back to -1.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundGame() { kill(); }
    pid_t pid() const { return pid_; }
    void kill() {
        // Makes a second call harmless, such as the destructor's after an explicit kill. It also
        // keeps -1 from reaching ::kill, where it would mean every process the caller may signal.
        // The wait afterwards returns only once the process has ended, so its locks are gone by
        // then.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// True once some process holds the flock on the file (a try from here fails), within ten seconds.
bool heldWithin(const fs::path& lockFile) {
    // A thousand tries with 10 ms between them make the ten seconds.
    for (int i = 0; i < 1000; ++i) {
        const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        // The file may not exist yet while the game is starting; that counts as not held and is
        // tried again.
        if (fd >= 0) {
            // LOCK_NB makes the try fail at once when another process has the lock, and
            // EWOULDBLOCK tells that case from other errors.
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);  // also lets go of it if this try took it
            if (held) return true;
        }
        ::usleep(10000);
    }
    return false;
}

TEST_F(AppTest, ASecondInstanceOnTheSameDataFolderSaysSoAndLeavesAndADeadOnesLockNeverBlocks) {
    const fs::path data = scratch / "shared-data";
    // No --frames here, so no number of frames is set at which this game would end by itself while
    // the others run.
    BackgroundGame first({"--headless", "--scene", "Gallery", "--data-dir", data.string()}, scratch);
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(heldWithin(data / "coil-arena.lock"));
    // The first has read its store (a run started in a scene reads it at once) and writes nothing more.
    for (int i = 0; i < 1000 && !fs::exists(data / "preferences.sqlite"); ++i) ::usleep(10000);
    ::usleep(300000);
    // Lists each entry with its name, size and write time, so a file that was added, removed or
    // rewritten shows up as a difference. The entries are sorted because a directory is read in no
    // fixed order.
    const auto folderNow = [&] {
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(data)) {
            entries.push_back(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())) + " " +
                              std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()));
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    // Taken only after the first game has gone quiet; a write of its own after this point would
    // look like one by the second.
    const std::vector<std::string> before = folderNow();

    const auto second = run({"--headless", "--frames", "300", "--fixed-dt", "0.0166667", "--data-dir", data.string()});
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_EQ(lines(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("already running with the data folder " + data.string()), std::string::npos)
        << second.err;
    // The process named must be the one that holds the folder, not the one that is giving up.
    EXPECT_NE(second.err.find("(process " + std::to_string(first.pid()) + ")"), std::string::npos) << second.err;
    EXPECT_EQ(folderNow(), before) << "the second instance wrote nothing into the folder";

    // Another folder is another game: it runs beside the first.
    const auto elsewhere = run(
        {"--headless", "--scene", "Gallery", "--frames", "2", "--data-dir", (scratch / "other-data").string()});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;

    // Killed, the first leaves its lock file behind; the kernel has let go of the lock itself.
    first.kill();
    // Without the leftover file the next start would prove nothing about a dead game's lock.
    ASSERT_TRUE(fs::exists(data / "coil-arena.lock"));
    const auto third = run({"--headless", "--scene", "Gallery", "--frames", "2", "--data-dir", data.string()});
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

// The data folder made read-only (a read-only bind mount) or full (a small filled-up tmpfs) for the game alone,
// in a mount namespace of its own. Root ignores permission bits, so a chmod would show nothing; where no mount
// namespace can be made (no privilege), the test is skipped.
enum class Disk { ReadOnly, Full };

// A saved time as the menu writes it, an hour before now.
std::string anHourAgo() {
    // 3600 seconds back from now.
    const std::time_t t = std::time(nullptr) - 3600;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    // The offset is written out as fixed text, which is right because gmtime_r gives UTC. The
    // result has 25 characters and fits the buffer with its terminator.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return text;
}
// How the store was left decides where its newest values are: a closed game has shut its database,
// a killed one leaves them in the write-ahead log, which must be read as well.
enum class LeftBy { AClosedGame, AKilledGame };

// One unwritable disk: how it cannot be written, how the store was left, the message the player
// must see, and the system's own error text that must appear beside it.
struct UnwritableCase {
    const char* name;
    Disk disk;
    LeftBy leftBy;
    const char* toast;
    const char* cause;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class AppUnwritableStore : public AppTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(AppUnwritableStore, IsReadAndPlayedWithAndThePlayerIsToldOnceThatProgressIsNotSaved) {
    // Tries out the very thing the script needs, and skips rather than fails where it is not
    // allowed.
    if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace here";
    const UnwritableCase& c = GetParam();
    const fs::path data = scratch / "store";
    // Shared by both ways of leaving the store, so the values the report is checked against are
    // the same. The save at the end is what commits them.
    const auto fill = [&](engine::Preferences& p) {
        p.setInt("coins", 777);
        p.setInt("daysPassed", 2);
        p.setInt("oneTimeChecker", 1);
        p.setString("savedTime", anHourAgo());  // no gift day while the test runs
        p.save();
    };
    if (c.leftBy == LeftBy::AClosedGame) {
        // Closed by its destructor at the end of this block, before the game opens the same file.
        engine::Preferences p(data / "preferences.sqlite");
        fill(p);
    } else {
        // Killed after its commit: the newest values are only in the write-ahead log.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Allocated and not deleted, and the child leaves by _exit, which runs no destructors
            // or exit handlers. Nothing closes the database, just as when a game is killed.
            auto* p = new engine::Preferences(data / "preferences.sqlite");
            fill(*p);
            ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
        // Makes sure that there really is unmerged data in the log; otherwise this case would be
        // the same as the closed one.
        ASSERT_GT(fs::file_size(data / "preferences.sqlite-wal"), 0u);
    }
    const fs::path report = scratch / "report.json";
    // 400 frames of 0.0166667 s are about 6.7 s of play from a plain start, enough to pass the
    // splash and open the menu.
    const std::string game = std::string(COIL_APP) +
                             " --headless --frames 400 --fixed-dt 0.0166667 --seed 3 --report " + report.string() +
                             " --data-dir ";
    const fs::path full = scratch / "full";
    // The folder is bound onto itself and only that mount is made read-only. For the full disk,
    // the store is copied into a 512 KiB tmpfs first and the rest filled with zeros; cat is bound
    // to fail when the space runs out, so the true after it keeps the chain going. In both, exec
    // puts the game in the shell's place, so the exit code is the game's.
    const std::string script = c.disk == Disk::ReadOnly
                                   ? "mount --bind " + data.string() + " " + data.string() +
                                         " && mount -o remount,bind,ro " + data.string() + " " + data.string() +
                                         " && exec " + game + data.string()
                                   : "mkdir -p " + full.string() + " && mount -t tmpfs -o size=512k tmpfs " +
                                         full.string() + " && cp -a " + data.string() + "/. " + full.string() +
                                         "/ && { cat /dev/zero > " + full.string() +
                                         "/filler 2>/dev/null; true; } && exec " + game + full.string();
    // The mounts live in the new namespace and go away with it, so the scratch folder needs no
    // unmounting. The script stands in single quotes, so its paths must not contain any.
    const auto r = run_shell("unshare -m sh -c '" + script + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A game that gave up on the store and began afresh would not have these coins.
    EXPECT_NE(text.find("\"coins_balance\": 777"), std::string::npos) << "the player's progress, not a fresh one";
    EXPECT_NE(text.find("\"days_passed\": 2"), std::string::npos) << text;
    // Told once, as a toast, and the log names the real cause.
    const std::string toast = std::string("toast: ") + c.toast;
    const auto at = r.err.find(toast);
    EXPECT_NE(at, std::string::npos) << r.err;
    // Searches again from just behind the first match. If there was none, at + 1 wraps round to 0
    // and this check passes, but the one before it has already failed.
    EXPECT_EQ(r.err.find(toast, at + 1), std::string::npos) << "told once";
    EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
    // A store that cannot be written is still sound and must not be reported as a broken one.
    EXPECT_EQ(r.err.find("damaged"), std::string::npos) << r.err;
}

// Each kind of disk is paired with both ways of leaving the store. The causes are the system's
// texts for EROFS and ENOSPC.
INSTANTIATE_TEST_SUITE_P(
    Disks, AppUnwritableStore,
    ::testing::Values(UnwritableCase{"ReadOnlyFolder", Disk::ReadOnly, LeftBy::AClosedGame,
                                     "Progress cannot be saved: the data folder is read-only", "Read-only file system"},
                      UnwritableCase{"ReadOnlyFolderAfterAKill", Disk::ReadOnly, LeftBy::AKilledGame,
                                     "Progress cannot be saved: the data folder is read-only", "Read-only file system"},
                      UnwritableCase{"FullDisk", Disk::Full, LeftBy::AClosedGame,
                                     "Progress cannot be saved: the disk is full", "No space left on device"},
                      UnwritableCase{"FullDiskAfterAKill", Disk::Full, LeftBy::AKilledGame,
                                     "Progress cannot be saved: the disk is full", "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
