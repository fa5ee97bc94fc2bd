#pragma once
// The window's size and fullscreen state as the player left them, kept in the state folder (not in the settings
// file, which stays as the person wrote it). What the settings file said at the time is kept too: when someone
// edits the window settings later, the new settings win over the remembered window.
#include "engine/services/Settings.h"

#include <filesystem>
#include <optional>

struct WindowMemory {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    engine::WindowSettings settingsThen;

    // What was remembered, if the file exists, reads well and the settings have not changed since.
    static std::optional<WindowMemory> load(const std::filesystem::path& file, const engine::WindowSettings& now);
    // False, with an error line, when the file cannot be written.
    bool save(const std::filesystem::path& file) const;
};
