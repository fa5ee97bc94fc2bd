/*
 * Checks how settings text in TOML form becomes a Settings object, and what is logged on the way.
 * Most of the tests hand a string to Settings::parse, while the last two go through Settings::load
 * with a path. Where the log matters, a LogCapture is built before the call, so that the errors
 * raised during parsing can be counted and searched afterwards. Bad single values are covered by a
 * table of cases run through one parameterised test, which expects one error and a fallback to the
 * default for that key alone.
 */
#include "engine/core/Log.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using engine::InputSettings;
using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;

// Empty text counts as a valid document with nothing set, so it must yield the defaults without an
// error. Later tests rely on the same defaults, such as width 1280 and mouse input, to show that a
// value was not taken over.
TEST(Settings, EmptyTextGivesTheBuiltInDefaults) {
    LogCapture log;
    const Settings s = Settings::parse("", "settings.toml");
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 720);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_TRUE(s.window.vsync);
    EXPECT_EQ(s.input.mode, InputSettings::Mode::Mouse);
    EXPECT_FALSE(s.input.sprintToggle);
    EXPECT_EQ(s.input.keys.at("up"), (std::vector<SDL_Scancode>{SDL_SCANCODE_W, SDL_SCANCODE_UP}));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(Settings, ReadsEveryKnownValue) {
    LogCapture log;
    const Settings s = Settings::parse(R"(
[window]
width = 1600
height = 900
fullscreen = true
vsync = false
frame_rate = 144

[audio]
volume = 0.5
music_volume = 0
effects_volume = 0.25

[input]
mode = "touch-joystick"
sprint_toggle = true

[input.keys]
up = ["I"]
sprint = ["Left Shift", "Return"]

[deployment]
interstitial_unit_id = "unit/i"
rewarded_unit_id = "unit/r"
ad_keyword = "snakes"
leaderboard_endless = "board.e"
leaderboard_timed = "board.t"
game_store_page = "https://store.example/game"
developer_store_page = "http://store.example/dev"

[deployment.local_ads]
fill_rate = 0.25
offline = true
load_seconds = 2
frequency_cap_seconds = 0
frequency_cap_applies_to_rewarded = true
closable_after_seconds = 1.5
rewarded_length_seconds = 10
)",
                                       "settings.toml");
    // An unknown setting is logged as an error too, so a count of zero also shows that each key in
    // the text above was recognised.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(s.window.width, 1600);
    EXPECT_EQ(s.window.height, 900);
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_FALSE(s.window.vsync);
    EXPECT_EQ(s.window.frameRate, 144);
    EXPECT_FLOAT_EQ(s.audio.volume, 0.5f);
    // The text has the whole number 0 here, so a real-valued setting must accept an integer as
    // well. The reverse does not hold: 1300.5 for the width is an error in the table below.
    EXPECT_FLOAT_EQ(s.audio.musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(s.audio.effectsVolume, 0.25f);
    EXPECT_EQ(s.input.mode, InputSettings::Mode::TouchJoystick);
    EXPECT_TRUE(s.input.sprintToggle);
    EXPECT_EQ(s.input.keys.at("up"), std::vector<SDL_Scancode>{SDL_SCANCODE_I});
    EXPECT_EQ(s.input.keys.at("sprint"), (std::vector<SDL_Scancode>{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RETURN}));
    EXPECT_EQ(s.input.keys.at("down"), (std::vector<SDL_Scancode>{SDL_SCANCODE_S, SDL_SCANCODE_DOWN}));  // untouched
    const engine::DeploymentSettings& d = s.deployment;
    EXPECT_EQ(d.interstitialUnitId, "unit/i");
    EXPECT_EQ(d.rewardedUnitId, "unit/r");
    EXPECT_EQ(d.adKeyword, "snakes");
    EXPECT_EQ(d.leaderboardEndless, "board.e");
    EXPECT_EQ(d.leaderboardTimed, "board.t");
    EXPECT_EQ(d.gameStorePage, "https://store.example/game");
    // Plain http is accepted for a store page as well as https.
    EXPECT_EQ(d.developerStorePage, "http://store.example/dev");
    EXPECT_DOUBLE_EQ(d.localAds.fillRate, 0.25);
    EXPECT_TRUE(d.localAds.offline);
    EXPECT_DOUBLE_EQ(d.localAds.loadSeconds, 2.0);
    EXPECT_DOUBLE_EQ(d.localAds.frequencyCapSeconds, 0.0);
    EXPECT_TRUE(d.localAds.frequencyCapAppliesToRewarded);
    EXPECT_DOUBLE_EQ(d.localAds.closableAfterSeconds, 1.5);
    EXPECT_DOUBLE_EQ(d.localAds.rewardedLengthSeconds, 10.0);
}

// A bad value: one error line naming the key and its line; that key keeps its default, the others still load.
struct BadValueCase {
    const char* name;
    const char* text;
    const char* expectedInError;  // "line:key"
    // Receives the parsed settings and returns true if the field under test still has its default.
    // A case with no such field, like the unknown setting, just returns true.
    std::function<bool(const Settings&)> keptDefault;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure; without
// it the parameter would appear as raw bytes.
void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }

class SettingsBadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(SettingsBadValue, IsOneErrorNamingKeyAndLineAndTheDefaultIsUsed) {
    const BadValueCase& c = GetParam();
    LogCapture log;
    const Settings s = Settings::parse(c.text, "settings.toml");
    // An ASSERT rather than an EXPECT, because the next check calls front() in its failure message
    // and that needs at least one captured line. The message here tests for an empty list first,
    // since the count may be 0.
    ASSERT_EQ(log.count(LogLevel::Error), 1) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_TRUE(log.contains(c.expectedInError)) << log.lines().front().text;
    EXPECT_TRUE(c.keptDefault(s));
    // Each text in the table must therefore set height to 1000, which differs from the default 720
    // and so proves that the value was read.
    EXPECT_EQ(s.window.height, 1000) << "a good value beside the bad one still loads";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadValue,
    ::testing::Values(
        BadValueCase{"TextForNumber", "[window]\nheight = 1000\nwidth = \"big\"\n", "settings.toml:3: window.width",
                     [](const Settings& s) { return s.window.width == 1280; }},
        BadValueCase{"NumberOutOfRange", "[window]\nheight = 1000\n\nwidth = 5\n", "settings.toml:4: window.width",
                     [](const Settings& s) { return s.window.width == 1280; }},
        BadValueCase{"RealForWholeNumber", "[window]\nwidth = 1300.5\nheight = 1000\n", "settings.toml:2: window.width",
                     [](const Settings& s) { return s.window.width == 1280; }},
        BadValueCase{"TextForBool", "[window]\nheight = 1000\nfullscreen = \"yes\"\n",
                     "settings.toml:3: window.fullscreen", [](const Settings& s) { return !s.window.fullscreen; }},
        BadValueCase{"VolumeAboveOne", "[window]\nheight = 1000\n[audio]\nvolume = 2.0\n",
                     "settings.toml:4: audio.volume", [](const Settings& s) { return s.audio.volume == 1.0f; }},
        BadValueCase{"UnknownMode", "[window]\nheight = 1000\n[input]\nmode = \"joypad\"\n",
                     "settings.toml:4: input.mode",
                     [](const Settings& s) { return s.input.mode == InputSettings::Mode::Mouse; }},
        BadValueCase{"UnknownKeyName", "[window]\nheight = 1000\n[input.keys]\nleft = [\"J\", \"Nokey\"]\n",
                     "settings.toml:4: input.keys.left",
                     [](const Settings& s) {
                         // One bad name rejects the whole list: J is a valid key, yet it is
                         // dropped along with Nokey and the default A and Left remain.
                         return s.input.keys.at("left") == std::vector<SDL_Scancode>{SDL_SCANCODE_A, SDL_SCANCODE_LEFT};
                     }},
        BadValueCase{"EmptyKeyList", "[window]\nheight = 1000\n[input.keys]\nsprint = []\n",
                     "settings.toml:4: input.keys.sprint",
                     [](const Settings& s) { return s.input.keys.at("sprint").size() == 2; }},
        BadValueCase{"UnknownSetting", "[window]\nheight = 1000\ncolour = 3\n",
                     "settings.toml:3: unknown setting window.colour", [](const Settings&) { return true; }},
        BadValueCase{"StorePageThatIsNoWebAddress",
                     "[window]\nheight = 1000\n[deployment]\ngame_store_page = \"file:///etc/passwd\"\n",
                     "settings.toml:4: deployment.game_store_page",
                     [](const Settings& s) {
                         // Comparing with a freshly built DeploymentSettings keeps the test right
                         // if the default address changes.
                         return s.deployment.gameStorePage == engine::DeploymentSettings{}.gameStorePage;
                     }},
        BadValueCase{
            "StorePageWithAShellTrick",
            "[window]\nheight = 1000\n[deployment]\ndeveloper_store_page = \"https://a.example/ ; rm -rf ~\"\n",
            "settings.toml:4: deployment.developer_store_page",
            [](const Settings& s) {
                return s.deployment.developerStorePage == engine::DeploymentSettings{}.developerStorePage;
            }},
        BadValueCase{"FillRateAboveOne", "[window]\nheight = 1000\n[deployment.local_ads]\nfill_rate = 1.5\n",
                     "settings.toml:4: deployment.local_ads.fill_rate",
                     [](const Settings& s) { return s.deployment.localAds.fillRate == 1.0; }},
        BadValueCase{"ValueWhereTableBelongs", "audio = 3\n[window]\nheight = 1000\n", "settings.toml:1: audio",
                     [](const Settings& s) { return s.audio.volume == 1.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, TextThatIsNotTomlIsOneErrorWithItsPlaceAndAllDefaults) {
    LogCapture log;
    const Settings s = Settings::parse("[window]\nwidth = 1600\nheight = = 3\n", "settings.toml");
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("settings.toml:3:")) << log.lines().front().text;
    EXPECT_EQ(s.window.width, 1280);
}

// A missing file is a normal case, not an error, so the caller gets usable settings either way.
TEST(Settings, MissingFileIsAnInfoLineAndTheDefaults) {
    LogCapture log;
    const Settings s = Settings::load("/nonexistent/coil-arena/settings.toml");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_TRUE(log.contains("no settings file"));
    EXPECT_EQ(s.window.width, 1280);
}

TEST(Settings, LoadsFromAFile) {
    const auto file = std::filesystem::temp_directory_path() / "coil-arena-settings-test.toml";
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before load opens it.
    std::ofstream(file) << "[input]\nmode = \"keyboard\"\n";
    const Settings s = Settings::load(file);
    // Removed before the check, so the file does not stay behind when the expectation fails.
    // Keyboard is not the default mode, so seeing it proves the file was read.
    std::filesystem::remove(file);
    EXPECT_EQ(s.input.mode, InputSettings::Mode::Keyboard);
}

}  // namespace
