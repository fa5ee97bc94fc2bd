// coil-arena run as a program: command-line errors, help and version, and headless screenshots.
#include "interop/Process.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the test and the process, so two suites running at once never share a folder.
        scratch = fs::temp_directory_path() /
                  ("coil-arena-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        // Keep the player's own folders out of it.
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(scratch); }

    interop_test::Finished run(std::vector<std::string> args) {
        args.insert(args.begin(), COIL_APP);
        return interop_test::run(args, scratch);
    }
    // The same, stopped after this many seconds (exit code 124) if it hangs.
    interop_test::Finished runWithin(int seconds, std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/timeout", std::to_string(seconds), COIL_APP});
        return interop_test::run(args, scratch);
    }
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    fs::path scratch;
};

struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class AppBadCommandLine : public AppTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(AppBadCommandLine, IsOneErrorLineAndExitCodeTwo) {
    const auto r = run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    // Short enough to read at a glance in a terminal, whatever the value was.
    EXPECT_LE(r.err.size(), 140u) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppBadCommandLine,
    ::testing::Values(BadCommandLine{"UnknownOption", {"--bogus"}, "--bogus"},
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
    EXPECT_NE(version.out.find("coil-arena 0."), std::string::npos) << version.out;
}

TEST_F(AppTest, ValuesMayFollowAnEqualsSignAndTheLargestSeedIsTaken) {
    const auto r = run({"--headless", "--scene=Gallery", "--frames=2", "--fixed-dt=0.02",
                        "--seed=18446744073709551615", "--data-dir=" + (scratch / "d").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("seed 18446744073709551615"), std::string::npos) << r.err;
}

TEST_F(AppTest, HeadlessGalleryScreenshotIsAPictureOfTheWindowSize) {
    const fs::path shot = scratch / "gallery.png";
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "5", "--fixed-dt", "0.02", "--seed", "7",
                        "--window", "640x360", "--screenshot", shot.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);
    // Something was drawn: not one flat colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::vector<Uint32> seen;
    for (int y = 0; y < rgba->h; y += 17) {
        for (int x = 0; x < rgba->w; x += 13) {
            seen.push_back(static_cast<const Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
        }
    }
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
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("shot.png"), std::string::npos) << r.err;
}

TEST_F(AppTest, APlainStartShowsTheSplashThenTheMenuAndScriptedPressesReachIt) {
    // Five seconds: the menu opens about two seconds in; the skins button is pressed at four.
    const auto r = run({"--headless", "--frames", "300", "--fixed-dt", "0.0166667", "--seed", "3", "--press",
                        "SkinsButton@4", "--report", (scratch / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(scratch / "r.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"scene\": \"Home\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"scenes_visited\": [\n    \"Splash\",\n    \"Home\"\n  ]"), std::string::npos) << report;
    EXPECT_EQ(r.err.find("no button \"SkinsButton\""), std::string::npos) << r.err;
    // The records the menu stored on opening are in the data folder.
    EXPECT_TRUE(fs::exists(scratch / "data" / "coil-arena" / "preferences.sqlite"));
}

TEST_F(AppTest, TheReportNamesThePlayersPlaceTheTablesRowsAndTheLocalLeaderboardsBestRuns) {
    // A life ended three seconds in, left from the game over; the autopilot then starts the next match.
    const auto r = run({"--headless", "--scene", "GameScene", "--autopilot", "--autopilot-choice", "leave",
                        "--end-life-at", "3", "--frames", "900", "--fixed-dt", "0.0166667", "--seed", "7",
                        "--data-dir", (scratch / "d").string(), "--report", (scratch / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(scratch / "r.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"player_rank\": "), std::string::npos) << report;
    EXPECT_EQ(report.find("\"player_rank\": 0"), std::string::npos) << "a place in the arena" << report;
    // Six rivals' rows, then the player's own, as the table shows them.
    EXPECT_NE(report.find("\"standings\": [\n    {\n      \"is_player\": false"), std::string::npos) << report;
    EXPECT_NE(report.find("\"name\": \"YOU\""), std::string::npos) << report;
    // The game over's run, with its mode, its life and its date.
    EXPECT_NE(report.find("\"leaderboard_top\": [\n    {\n      \"life_seconds\": 3.0"), std::string::npos) << report;
    EXPECT_NE(report.find("\"mode\": \"endless\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"played_at_utc\": \"20"), std::string::npos) << report;
}

TEST_F(AppTest, ABadSettingIsNamedWithItsLineAndTheGameStillRuns) {
    fs::create_directories(scratch / "config" / "coil-arena");
    std::ofstream(scratch / "config" / "coil-arena" / "settings.toml") << "[window]\nwidth = \"wide\"\n";
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("settings.toml:2: window.width"), std::string::npos) << r.err;
}

TEST_F(AppTest, AFifoInThePlaceOfTheSettingsOrTheLogIsNamedAndTheGameRunsOnWithoutWaiting) {
    const fs::path config = scratch / "config" / "coil-arena", state = scratch / "state" / "coil-arena";
    fs::create_directories(config);
    fs::create_directories(state);
    ASSERT_EQ(::mkfifo((config / "settings.toml").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((state / "coil-arena.log").c_str(), 0644), 0);
    const auto r = runWithin(30, {"--headless", "--scene", "Gallery", "--frames", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("settings.toml is a FIFO"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("coil-arena.log"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_fifo(config / "settings.toml"));
    EXPECT_TRUE(fs::is_fifo(state / "coil-arena.log"));
}

TEST_F(AppTest, TheLogIsTimeStampedAndAnOversizedOneIsRotatedAtStart) {
    const fs::path state = scratch / "state" / "coil-arena";
    fs::create_directories(state);
    const std::string old(5u << 20, 'x');
    { std::ofstream(state / "coil-arena.log") << old << "\n"; }
    const auto r = run({"--headless", "--scene", "Gallery", "--frames", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fs::file_size(state / "coil-arena.log.1"), old.size() + 1);
    std::ifstream in(state / "coil-arena.log");
    std::string first;
    std::getline(in, first);
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z \w)")))
        << first;
}

}  // namespace
