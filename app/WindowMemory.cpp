#include "WindowMemory.h"

#include "engine/core/Log.h"

#include <toml++/toml.h>

#include <fstream>

std::optional<WindowMemory> WindowMemory::load(const std::filesystem::path& file, const engine::WindowSettings& now) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    try {
        const toml::table t = toml::parse_file(file.string());
        WindowMemory m;
        m.width = t["width"].value_or(0);
        m.height = t["height"].value_or(0);
        m.fullscreen = t["fullscreen"].value_or(false);
        m.settingsThen.width = t["settings_width"].value_or(0);
        m.settingsThen.height = t["settings_height"].value_or(0);
        m.settingsThen.fullscreen = t["settings_fullscreen"].value_or(false);
        if (m.width < 64 || m.height < 64 || m.width > 16384 || m.height > 16384) {
            engine::log::error("{}: the remembered window size {}x{} is not usable; it is ignored", file.string(),
                               m.width, m.height);
            return std::nullopt;
        }
        if (m.settingsThen.width != now.width || m.settingsThen.height != now.height ||
            m.settingsThen.fullscreen != now.fullscreen) {
            return std::nullopt;
        }
        return m;
    } catch (const toml::parse_error& e) {
        engine::log::error("{}:{}: {}; the remembered window is ignored", file.string(), e.source().begin.line,
                           e.description());
        return std::nullopt;
    }
}

bool WindowMemory::save(const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const toml::table t{{"width", width},
                        {"height", height},
                        {"fullscreen", fullscreen},
                        {"settings_width", settingsThen.width},
                        {"settings_height", settingsThen.height},
                        {"settings_fullscreen", settingsThen.fullscreen}};
    std::ofstream out(file, std::ios::trunc);
    out << "# The window as it was last left; written by the game. Delete it to go back to the settings file.\n"
        << t << "\n";
    if (!out) {
        engine::log::error("cannot remember the window in {}", file.string());
        return false;
    }
    return true;
}
