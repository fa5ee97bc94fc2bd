/*
 * Turns a save snapshot into name=value lines and back, going through the table of
 * GameConfiguration's fields so both directions use the same names and kinds. unescape() undoes
 * what escape() does to a text, and the null marker stands for a text field without a value.
 * Writing parses all the arguments into a snapshot in memory and saves it after the last one
 * passes, so a bad argument leaves the file untouched.
 */
#include "SaveFileCommand.h"

#include "engine/core/Log.h"
#include "engine/serial/Utf8.h"
#include "game/progress/GameConfiguration.h"
#include "game/progress/saveLoadSystem.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view nullText = "<null>";

// Keeps a value on one line: a tab becomes \t and byte 1 becomes \x01.
std::string escape(std::string_view text) {
    // The literal text "<null>" must not read back as none.
    if (text == nullText) return "\\x3cnull>";
    std::string out;
    for (const char c : text) {
        // Unsigned, so the bytes of UTF-8 characters, 0x80 and up, are not negative and do not
        // fall under the control character test.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    out += fmt::format("\\x{:02x}", u);
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                unsigned value = 0;
                // i stands on the x, so the x and two digits make 3. The range given to from_chars
                // is two characters long, and "\x4g" is refused because reading stops after the 4.
                if (text.size() - i < 3) return std::nullopt;
                const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
                if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
                out += static_cast<char>(value);
                // Moves to the second digit; the loop's own step then passes it.
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

std::string formatReal(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

int read(const char* file) {
    const std::optional<GameConfiguration> snapshot = saveLoadSystem::readSnapshot(file);
    if (!snapshot) return 1;
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        std::string value;
        switch (field.kind) {
            case GameConfiguration::FieldKind::Int: value = std::to_string(snapshot.value().*field.integer); break;
            case GameConfiguration::FieldKind::Real: value = formatReal(snapshot.value().*field.real); break;
            case GameConfiguration::FieldKind::Text: {
                const std::optional<std::string>& text = snapshot.value().*field.text;
                value = text ? escape(*text) : std::string(nullText);
                break;
            }
        }
        // The name is a view that need not end in a zero byte, so its length is passed. The value
        // holds no zero byte, as escape() writes one as \x00, so %s prints it whole.
        std::printf("%.*s=%s\n", static_cast<int>(field.name.size()), field.name.data(), value.c_str());
    }
    return 0;
}

// Sets one field from its text; returns the reason when the text does not fit the field.
std::optional<std::string> assign(GameConfiguration& snapshot, const GameConfiguration::Field& field,
                                  std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (field.kind) {
        case GameConfiguration::FieldKind::Int: {
            int value = 0;
            const auto [end, ec] = std::from_chars(first, last, value);
            // The number must fill the text: "12a" stops early, "+5" has a sign from_chars does
            // not take, and 3000000000 is out of range. The words returned finish the caller's
            // "expected" message.
            if (text.empty() || ec != std::errc() || end != last) return "a 32-bit integer";
            snapshot.*field.integer = value;
            return std::nullopt;
        }
        case GameConfiguration::FieldKind::Real: {
            float value = 0;
            const auto [end, ec] = std::from_chars(first, last, value);
            if (text.empty() || ec != std::errc() || end != last) return "a single-precision real";
            snapshot.*field.real = value;
            return std::nullopt;
        }
        case GameConfiguration::FieldKind::Text: {
            // Compared before unescaping, so the bare marker means none while "\x3cnull>" gives
            // the text itself.
            if (text == nullText) {
                snapshot.*field.text = std::nullopt;
                return std::nullopt;
            }
            std::optional<std::string> value = unescape(text);
            if (!value) return "text with valid escapes (\\\\ \\n \\r \\t \\xHH)";
            // Checked after unescaping, because \xHH can make any byte: "\xff" alone is not UTF-8.
            if (!engine::utf8::isValid(*value)) return "UTF-8 text";
            snapshot.*field.text = std::move(value);
            return std::nullopt;
        }
    }
    return "a known kind";
}

const GameConfiguration::Field* fieldNamed(std::string_view name) {
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

int write(const char* file, int count, char** assignments) {
    GameConfiguration snapshot;
    std::set<std::string_view> given;
    for (int i = 0; i < count; ++i) {
        const std::string_view argument = assignments[i];
        // The first = splits, so a value may hold more of them: "savedTime=a=b" gives "a=b".
        const std::size_t equals = argument.find('=');
        if (equals == std::string_view::npos) {
            engine::log::error("savefile write: '{}' is not name=value", escape(argument));
            return 2;
        }
        const std::string_view name = argument.substr(0, equals);
        const std::string_view text = argument.substr(equals + 1);
        const GameConfiguration::Field* field = fieldNamed(name);
        if (!field) {
            engine::log::error("savefile write: there is no field '{}'", escape(name));
            return 2;
        }
        // insert() reports false for a name already in the set; a second value would otherwise
        // silently replace the first.
        if (!given.insert(field->name).second) {
            engine::log::error("savefile write: field '{}' is given twice", name);
            return 2;
        }
        if (const std::optional<std::string> wanted = assign(snapshot, *field, text)) {
            engine::log::error("savefile write: bad value '{}' for {}: expected {}", escape(text), name, *wanted);
            return 2;
        }
    }
    return saveLoadSystem::writeSnapshot(file, snapshot) ? 0 : 1;
}

}  // namespace

int runSaveFileCommand(int argc, char** argv) {
    const std::string_view action = argc > 1 ? argv[1] : "";
    if (action == "read" && argc == 3) return read(argv[2]);
    // Giving no assignments is allowed and writes a snapshot of the defaults.
    if (action == "write" && argc >= 3) return write(argv[2], argc - 3, argv + 3);
    engine::log::error("usage: coil-arena savefile read FILE | coil-arena savefile write FILE name=value ...");
    return 2;
}
