/*
 * Reads and writes a small TOML file holding a window's size and fullscreen state next to the
 * window settings in force when it was saved. Loading rejects step by step: a missing file or
 * changed settings give nullopt silently, while an unreadable file, bad TOML or an unusable size
 * also log an error. Saving builds the whole text in memory first and then hands it over in one
 * replace call. Both sides must use the same six keys.
 */
#include "WindowMemory.h"

#include "engine/core/Log.h"
#include "engine/services/BinaryFile.h"

#include <toml++/toml.h>

#include <sstream>

std::optional<WindowMemory> WindowMemory::load(const std::filesystem::path& file, const engine::WindowSettings& now) {
    if (!engine::BinaryFile::exists(file)) return std::nullopt;
    // Only a regular file, read without blocking: a FIFO in its place must not hold the start-up.
    const engine::BinaryFile::ReadResult read = engine::BinaryFile::read(file, engine::Settings::maxFileBytes);
    if (!read.bytes) {
        engine::log::error("cannot read the remembered window: {}; it is ignored", read.error);
        return std::nullopt;
    }
    try {
        const toml::table t = toml::parse(std::string_view(reinterpret_cast<const char*>(read.bytes->data()),
                                                           read.bytes->size()),
                                          file.string());
        WindowMemory m;
        // A missing key becomes 0, which the range check below turns away, so a file without a
        // size is never half used.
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
        // Saved under settings of 1280x720 and loaded under 1600x900, the remembered window is
        // dropped. Missing settings keys count as 0 and so normally differ too.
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
    // The error code keeps this from throwing; it is not looked at, since the replace below
    // reports whether the file could be written.
    std::filesystem::create_directories(file.parent_path(), ec);
    const toml::table t{{"width", width},
                        {"height", height},
                        {"fullscreen", fullscreen},
                        {"settings_width", settingsThen.width},
                        {"settings_height", settingsThen.height},
                        {"settings_fullscreen", settingsThen.fullscreen}};
    std::ostringstream out;
    // The leading # makes this line a TOML comment, which the parser skips on load.
    out << "# The window as it was last left; written by the game. Delete it to go back to the settings file.\n"
        << t << "\n";
    const std::string text = out.str();
    std::string error;
    if (!engine::BinaryFile::replace(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                     error)) {
        engine::log::error("cannot remember the window: {}", error);
        return false;
    }
    return true;
}
