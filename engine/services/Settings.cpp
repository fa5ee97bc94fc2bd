/*
 * Builds a Settings value from a TOML file, starting from the built-in defaults and overwriting a
 * field just when the file holds an acceptable value for it. load() fetches the bytes and hands
 * them to parse(), which parses the whole text before readAll() walks the tables. A TableReader
 * serves one table: its read methods take the target field by reference and, when a value is
 * refused, log the value already in that field as the fallback. It also remembers the keys it was
 * asked for, so reportUnknown() has to come after the last read of that table.
 */
#include "engine/services/Settings.h"

#include "engine/core/Log.h"
#include "engine/services/BinaryFile.h"

#include <SDL_keyboard.h>
#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// Reads one table of the file, reporting every bad or unknown key with its line.
class TableReader {
public:
    TableReader(const toml::table& table, std::string prefix, std::string_view source)
        : table_(table), prefix_(std::move(prefix)), source_(source) {}

    // The range is checked on the 64-bit value before the cast, so 4294967616 is refused for width
    // and can't wrap round to 320. value_exact does no conversion, so 1280.0 and "1280" are
    // refused too.
    void readInt(std::string_view key, int& out, int low, int high) {
        const toml::node* node = take(key);
        if (!node) return;
        if (auto v = node->value_exact<std::int64_t>(); v && *v >= low && *v <= high) {
            out = static_cast<int>(*v);
            return;
        }
        bad(*node, key, fmt::format("a whole number from {} to {}", low, high), std::to_string(out));
    }

    void readDouble(std::string_view key, double& out, double low, double high) {
        const toml::node* node = take(key);
        if (!node) return;
        // TOML keeps integers and floats apart, so a plain 1 for a fill rate would fail the exact
        // double test; the integer branch lets it through as 1.0.
        std::optional<double> v = node->value_exact<double>();
        if (!v) {
            if (auto i = node->value_exact<std::int64_t>()) v = static_cast<double>(*i);
        }
        // NaN, which TOML can spell, fails both comparisons and so is refused like a number out of
        // range.
        if (v && *v >= low && *v <= high) {
            out = *v;
            return;
        }
        bad(*node, key, fmt::format("a number from {} to {}", low, high), fmt::format("{}", out));
    }

    // Goes through a double copy of the field. When the key is absent or refused, d still holds
    // the old value, and the trip from float to double and back is exact, so out is unchanged.
    void readFloat(std::string_view key, float& out, float low, float high) {
        double d = out;
        readDouble(key, d, low, high);
        out = static_cast<float>(d);
    }

    // Text; with webAddress, only an http or https address (the game opens it in a browser, never anything else).
    void readText(std::string_view key, std::string& out, bool webAddress = false) {
        const toml::node* node = take(key);
        if (!node) return;
        // Empty text counts as a bad value, so a file cannot blank out a default.
        if (auto v = node->value_exact<std::string>(); v && !v->empty()) {
            const bool web = v->rfind("https://", 0) == 0 || v->rfind("http://", 0) == 0;
            if (!webAddress || (web && v->find_first_of(" \t\n\r\"'<>\\") == std::string::npos)) {
                out = *v;
                return;
            }
        }
        bad(*node, key, webAddress ? "an http:// or https:// address" : "a text", fmt::format("\"{}\"", out));
    }

    void readBool(std::string_view key, bool& out) {
        const toml::node* node = take(key);
        if (!node) return;
        if (auto v = node->value_exact<bool>()) {
            out = *v;
            return;
        }
        bad(*node, key, "true or false", out ? "true" : "false");
    }

    void readMode(std::string_view key, InputSettings::Mode& out) {
        static constexpr std::pair<std::string_view, InputSettings::Mode> names[] = {
            {"keyboard", InputSettings::Mode::Keyboard},
            {"mouse", InputSettings::Mode::Mouse},
            {"controller", InputSettings::Mode::Controller},
            {"touch-joystick", InputSettings::Mode::TouchJoystick},
        };
        const toml::node* node = take(key);
        if (!node) return;
        // Finds the name of the present mode for the error text; out is left alone until a listed
        // name matches exactly, letter case included.
        std::string_view current;
        for (const auto& [name, mode] : names) {
            if (mode == out) current = name;
        }
        if (auto v = node->value_exact<std::string>()) {
            for (const auto& [name, mode] : names) {
                if (*v == name) {
                    out = mode;
                    return;
                }
            }
        }
        bad(*node, key, "one of \"keyboard\", \"mouse\", \"controller\", \"touch-joystick\"",
            fmt::format("\"{}\"", current));
    }

    // A list of key names; one unknown name rejects the whole list so a typo never leaves an action half-bound.
    void readKeys(std::string_view key, std::vector<SDL_Scancode>& out) {
        const toml::node* node = take(key);
        if (!node) return;
        // Names are gathered in a separate list that replaces out once each has been recognised.
        // With ["W", "Upp"], W is collected, Upp gives SDL_SCANCODE_UNKNOWN, and the old binding
        // stays whole.
        std::vector<SDL_Scancode> keys;
        const toml::array* list = node->as_array();
        // An empty list is refused, so an action cannot be left without keys from the file.
        bool ok = list != nullptr && !list->empty();
        if (ok) {
            for (const toml::node& item : *list) {
                auto name = item.value_exact<std::string>();
                const SDL_Scancode code = name ? SDL_GetScancodeFromName(name->c_str()) : SDL_SCANCODE_UNKNOWN;
                if (code == SDL_SCANCODE_UNKNOWN) {
                    ok = false;
                    break;
                }
                keys.push_back(code);
            }
        }
        if (ok) {
            out = std::move(keys);
            return;
        }
        std::string current;
        for (SDL_Scancode code : out)
            current += fmt::format("{}\"{}\"", current.empty() ? "" : ", ", SDL_GetScancodeName(code));
        bad(*node, key, "a list of key names such as [\"W\", \"Up\"]", "[" + current + "]");
    }

    // Returns null both for an absent table, silently, and for a value that is no table, after
    // logging it; callers then skip the section and its defaults stand. The pointer refers into
    // the parsed tree and is valid only as long as that tree.
    const toml::table* subTable(std::string_view key) {
        const toml::node* node = take(key);
        if (!node) return nullptr;
        if (const toml::table* t = node->as_table()) return t;
        bad(*node, key, "a table", "the defaults");
        return nullptr;
    }

    // Every key that no reader asked for is unknown.
    void reportUnknown() const {
        for (const auto& [key, node] : table_) {
            if (std::find(seen_.begin(), seen_.end(), key.str()) != seen_.end()) continue;
            log::error("{}:{}: unknown setting {}{} is ignored", source_, node.source().begin.line, prefix_, key.str());
        }
    }

private:
    // Notes the key as known even when the table lacks it or its value later proves bad, so a
    // refused value isn't reported a second time as unknown. Null means absent, which the readers
    // treat as "keep the default" without a log line.
    const toml::node* take(std::string_view key) {
        seen_.emplace_back(key);
        return table_.get(key);
    }
    void bad(const toml::node& node, std::string_view key, std::string_view expected, std::string_view fallback) {
        log::error("{}:{}: {}{} must be {}; using {}", source_, node.source().begin.line, prefix_, key, expected,
                   fallback);
    }

    // The table and the source name are borrowed, so both must outlive the reader. The prefix ends
    // in a dot for nested tables, so an error names the full path, such as input.keys.up.
    const toml::table& table_;
    std::string prefix_;
    std::string_view source_;
    std::vector<std::string> seen_;
};

// Each nested table is fetched through its parent's reader before the parent calls
// reportUnknown(); otherwise "keys" or "local_ads" would be logged as unknown. A setting added
// here needs its read call above the reportUnknown() of its table.
void readAll(const toml::table& root, Settings& s, std::string_view source) {
    TableReader top(root, "", source);
    if (const toml::table* t = top.subTable("window")) {
        TableReader r(*t, "window.", source);
        r.readInt("width", s.window.width, 320, 16384);
        r.readInt("height", s.window.height, 240, 16384);
        r.readBool("fullscreen", s.window.fullscreen);
        r.readBool("vsync", s.window.vsync);
        r.readInt("frame_rate", s.window.frameRate, 0, 1000);
        r.reportUnknown();
    }
    if (const toml::table* t = top.subTable("audio")) {
        TableReader r(*t, "audio.", source);
        r.readFloat("volume", s.audio.volume, 0.0f, 1.0f);
        r.readFloat("music_volume", s.audio.musicVolume, 0.0f, 1.0f);
        r.readFloat("effects_volume", s.audio.effectsVolume, 0.0f, 1.0f);
        r.reportUnknown();
    }
    if (const toml::table* t = top.subTable("input")) {
        TableReader r(*t, "input.", source);
        r.readMode("mode", s.input.mode);
        r.readBool("sprint_toggle", s.input.sprintToggle);
        if (const toml::table* keys = r.subTable("keys")) {
            TableReader k(*keys, "input.keys.", source);
            // The actions come from the map already in the settings, not from the file. The file
            // can rebind those but not add one: any other name under input.keys ends up in
            // reportUnknown().
            for (auto& [action, codes] : s.input.keys) k.readKeys(action, codes);
            k.reportUnknown();
        }
        r.reportUnknown();
    }
    if (const toml::table* t = top.subTable("deployment")) {
        TableReader r(*t, "deployment.", source);
        DeploymentSettings& d = s.deployment;
        r.readText("interstitial_unit_id", d.interstitialUnitId);
        r.readText("rewarded_unit_id", d.rewardedUnitId);
        r.readText("ad_keyword", d.adKeyword);
        r.readText("leaderboard_endless", d.leaderboardEndless);
        r.readText("leaderboard_timed", d.leaderboardTimed);
        r.readText("game_store_page", d.gameStorePage, true);
        r.readText("developer_store_page", d.developerStorePage, true);
        if (const toml::table* ads = r.subTable("local_ads")) {
            TableReader a(*ads, "deployment.local_ads.", source);
            LocalAdSettings& l = d.localAds;
            a.readDouble("fill_rate", l.fillRate, 0.0, 1.0);
            a.readBool("offline", l.offline);
            a.readDouble("load_seconds", l.loadSeconds, 0.0, 60.0);
            a.readDouble("frequency_cap_seconds", l.frequencyCapSeconds, 0.0, 3600.0);
            a.readBool("frequency_cap_applies_to_rewarded", l.frequencyCapAppliesToRewarded);
            a.readBool("interstitials_after_first_match", l.interstitialsAfterFirstMatch);
            a.readDouble("closable_after_seconds", l.closableAfterSeconds, 0.0, 60.0);
            a.readDouble("rewarded_length_seconds", l.rewardedLengthSeconds, 0.0, 300.0);
            a.reportUnknown();
        }
        r.reportUnknown();
    }
    top.reportUnknown();
}

}  // namespace

// A syntax error throws before readAll() starts, so settings are never taken from the readable
// half of a broken file. Bad values inside valid TOML don't throw; they cost just their own key.
Settings Settings::parse(std::string_view text, std::string_view sourceName) {
    Settings settings;
    try {
        // The readers and subTable() pointers refer into root, so it has to stay alive until
        // readAll() returns.
        const toml::table root = toml::parse(text, sourceName);
        readAll(root, settings, sourceName);
    } catch (const toml::parse_error& e) {
        log::error("{}:{}:{}: {}; using the built-in settings", sourceName, e.source().begin.line,
                   e.source().begin.column, e.description());
        return Settings{};
    }
    return settings;
}

Settings Settings::load(const std::filesystem::path& file) {
    // A missing file is normal, as on a first run, and is logged as information; a file that is
    // there but can't be read is an error.
    if (!BinaryFile::exists(file)) {
        log::info("no settings file at {}; using the built-in settings", file.string());
        return Settings{};
    }
    // Read whole and only when it is a regular file: a FIFO in its place must not hold the start-up.
    const BinaryFile::ReadResult read = BinaryFile::read(file, maxFileBytes);
    if (!read.bytes) {
        log::error("cannot read the settings file: {}; using the built-in settings", read.error);
        return Settings{};
    }
    // parse() takes views, and both temporary strings live until the call has returned. An empty
    // file is valid TOML with no keys, so it gives the defaults without an error.
    return parse(std::string(read.bytes->begin(), read.bytes->end()), file.string());
}

}  // namespace engine
