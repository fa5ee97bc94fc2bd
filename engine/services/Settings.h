#pragma once
// What a person may want to change, read from the settings file (TOML):
//
//   [window]  width, height (pixels), fullscreen, vsync, frame_rate (frames per second when vsync is off; 0: no cap)
//   [audio]   volume, music_volume, effects_volume (0 to 1)
//   [input]   mode ("keyboard", "mouse", "controller", "touch-joystick"), sprint_toggle
//   [input.keys]  up, down, left, right, sprint: lists of key names as SDL names them ("W", "Up", "Left Shift")
//
// Everything has a built-in default. A missing file means the defaults; a file that is not TOML is one error line
// and the defaults; a bad or unknown value is one error line naming the key and its line, and that key keeps its
// default. Nothing here ever stops the game.
#include "engine/input/InputSettings.h"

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

    // Reads the file at this path (see above for what happens when it is missing or wrong).
    static Settings load(const std::filesystem::path& file);
    // Reads settings from TOML text; sourceName names it in error lines.
    static Settings parse(std::string_view text, std::string_view sourceName);
};

}  // namespace engine
