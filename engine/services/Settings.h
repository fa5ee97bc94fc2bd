#pragma once
// What a person may want to change, read from the settings file (TOML):
//
//   [window]  width, height (pixels), fullscreen, vsync, frame_rate (frames per second when vsync is off; 0: no cap)
//   [audio]   volume, music_volume, effects_volume (0 to 1)
//   [input]   mode ("keyboard", "mouse", "controller", "touch-joystick"), sprint_toggle
//   [input.keys]  up, down, left, right, sprint: lists of key names as SDL names them ("W", "Up", "Left Shift")
//   [deployment]  interstitial_unit_id, rewarded_unit_id, ad_keyword, leaderboard_endless, leaderboard_timed,
//                 game_store_page, developer_store_page (http or https addresses only)
//   [deployment.local_ads]  the advertising stand-in: fill_rate (0 to 1), offline, load_seconds,
//                 frequency_cap_seconds, frequency_cap_applies_to_rewarded, closable_after_seconds,
//                 rewarded_length_seconds
//
// Everything has a built-in default. A missing file means the defaults; a file that is not TOML is one error line
// and the defaults; a bad or unknown value is one error line naming the key and its line, and that key keeps its
// default. Nothing here ever stops the game.
#include "engine/input/InputSettings.h"
#include "engine/services/DeploymentSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameRate = 60;
};

struct AudioSettings {
    float volume = 1.0f;
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
};

struct Settings {
    WindowSettings window;
    AudioSettings audio;
    InputSettings input;
    DeploymentSettings deployment;

    // Reads the file at this path (see above for what happens when it is missing or wrong). Anything but a
    // regular file (a FIFO, a device) is one error line and the built-in settings.
    static Settings load(const std::filesystem::path& file);
    // Reads settings from TOML text; sourceName names it in error lines.
    static Settings parse(std::string_view text, std::string_view sourceName);

    // A settings file is a few kilobytes; anything far larger is not one.
    static constexpr std::size_t maxFileBytes = 1 << 20;
};

}  // namespace engine
