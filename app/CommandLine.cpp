/*
 * Turns the program's arguments into a LaunchOptions, or into the exit code to leave with. One
 * static table drives both halves: parse looks each argument up there and hands its value to that
 * entry's apply function, while helpText prints the same entries. The apply functions build on
 * small strict readers for numbers, sizes and paths, and answer with a description of a good value
 * when they refuse one. parse stops at the first refusal, so options read before it are dropped
 * with the local LaunchOptions.
 */
#include "CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <set>

namespace {

using Reason = std::optional<std::string>;

// The value as it can stand in one short error line: control characters escaped, a long value cut.
std::string shown(std::string_view text) {
    // Counts bytes of the input, not of the output: a control character uses one of the 40 but
    // prints as four characters, such as \x0a for a newline.
    constexpr std::size_t longest = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test below
        // 0x20; as unsigned, the bytes of UTF-8 text go through unescaped.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > longest) out += "...";
    return out;
}

bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The whole text as a number of this type, or nothing: no sign for unsigned types, no spaces, no "+", no
// wrapping of a value out of range.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    // from_chars stops at the first character that does not fit, so comparing stop with end is
    // what refuses "12x". For int, "2147483648" sets an error code, while "-5" is read as a valid
    // number: callers check their own range.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The whole text as a finite real in [low, high]: "nan" and "inf" are refused.
std::optional<double> realIn(std::string_view text, double low, double high) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars itself reads "inf" and "nan". A NaN would also slip through the range test below,
    // since both comparisons with it are false.
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// "1280x720" to a size; nullopt when it is not two whole numbers of a sensible size.
std::optional<glm::ivec2> parseSize(std::string_view text) {
    // Splits at the first lower-case x: "1280x720" gives "1280" and "720". "1280x720x2" leaves
    // "720x2" for the height, which wholeNumber refuses, as it does the empty half of "x720".
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = wholeNumber<int>(text.substr(0, x));
    const auto h = wholeNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) return std::nullopt;
    return glm::ivec2(*w, *h);
}

// Refuses only an empty value, which can arrive as "--report=". An empty path in LaunchOptions
// stands for an option that was not given, so accepting one would silently ignore the request. The
// disk is not looked at here.
Reason path(std::filesystem::path& out, std::string_view value, const char* what) {
    if (value.empty()) return fmt::format("{} (it is empty)", what);
    out = std::filesystem::path(std::string(value));
    return std::nullopt;
}

// The error text of --end-life-at spells this limit out as 86400, so the two have to change
// together.
constexpr double longestEndOfLife = 86400.0;  // a day of game time

// The order here is the order of --help. The lambdas capture nothing, which lets them convert to
// the plain function pointer in CommandLineOption. An entry with Action::Read needs an apply
// function, because parse calls it without a null check.
const CommandLineOption optionTable[] = {
    {"--headless", "", "run without a window; nothing is drawn except a --screenshot", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view) -> Reason {
         o.headless = true;
         return std::nullopt;
     }},
    {"--frames", "N", "quit after N frames", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         const auto n = wholeNumber<int>(v);
         if (!n || *n < 1) return fmt::format("a whole number from 1 to {}", std::numeric_limits<int>::max());
         o.frames = *n;
         return std::nullopt;
     }},
    {"--fixed-dt", "S", "every frame lasts S seconds of game time (repeatable runs)", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         const auto s = realIn(v, 1e-6, 1.0);
         if (!s) return std::string("a number of seconds from 0.000001 to 1");
         o.fixedDt = *s;
         return std::nullopt;
     }},
    {"--seed", "N", "the random seed (a new one each run otherwise)", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         // Zero is a seed like any other: the optional, not the number, tells GameApp::start
         // whether to draw a random one.
         const auto n = wholeNumber<std::uint64_t>(v);
         if (!n) return fmt::format("a whole number from 0 to {}", std::numeric_limits<std::uint64_t>::max());
         o.seed = *n;
         return std::nullopt;
     }},
    {"--scene", "NAME", "start in the scene of this name instead of the first one", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         // Checks only the form of the name. Whether such a scene exists is settled in
         // GameApp::start, once the scenes are registered; that error line prints the name as it
         // stands, so control characters have to be stopped here.
         if (v.empty() || hasControlCharacter(v)) return std::string("a scene's name, such as Home");
         o.scene = std::string(v);
         return std::nullopt;
     }},
    {"--screenshot", "FILE", "render the last frame to this PNG file (also when headless)", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) { return path(o.screenshot, v, "a file name"); }},
    {"--data-dir", "DIR", "the folder for the preferences, the save file and the leaderboard", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) { return path(o.dataDir, v, "a folder"); }},
    {"--window", "WxH", "the window's size, for example 1280x720", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         o.window = parseSize(v);
         if (!o.window) return std::string("a size such as 1280x720 (64 to 16384 pixels each way)");
         return std::nullopt;
     }},
    {"--fullscreen", "", "start in fullscreen", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view) -> Reason {
         o.fullscreen = true;
         return std::nullopt;
     }},
    {"--mute", "", "no sound", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view) -> Reason {
         o.mute = true;
         return std::nullopt;
     }},
    {"--timed", "", "a match started directly (--scene GameScene) is played in timed mode", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view) -> Reason {
         o.timed = true;
         return std::nullopt;
     }},
    {"--autopilot", "", "the autopilot plays: steering, sprinting and the game-over screen", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view) -> Reason {
         o.autopilot = true;
         return std::nullopt;
     }},
    {"--autopilot-choice", "ad|coins|leave", "on the game-over screen: ad, coins or leave", false,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         if (v != "ad" && v != "coins" && v != "leave") return std::string("ad, coins or leave");
         o.autopilotChoice = std::string(v);
         return std::nullopt;
     }},
    {"--report", "FILE", "write a JSON report of the run to this file at exit", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) { return path(o.report, v, "a file name"); }},
    {"--end-life-at", "S", "end the player's first life after S seconds", false, CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         const auto s = realIn(v, 0.0, longestEndOfLife);
         if (!s) return std::string("a number of seconds from 0 to 86400");
         o.endLifeAt = *s;
         return std::nullopt;
     }},
    {"--press", "NAME@S", "press the button NAME S seconds into the run (repeatable)", true,
     CommandLineOption::Action::Read,
     [](LaunchOptions& o, std::string_view v) -> Reason {
         // Read into a local first, so that only an accepted press joins the list. Repeated
         // options add up in the order they were given.
         ButtonPresser::Press press;
         if (hasControlCharacter(v) || !ButtonPresser::parse(std::string(v), press)) {
             return std::string("NAME@SECONDS, such as SkinsButton@5");
         }
         o.presses.push_back(press);
         return std::nullopt;
     }},
    {"--help", "", "print this help and leave", false, CommandLineOption::Action::Help, nullptr},
    {"--version", "", "print the version and leave", false, CommandLineOption::Action::Version, nullptr},
};

// Serves the help text and commands() only. parse does not consult it: a first argument of
// "savefile" would be refused there as unexpected.
const CommandLineCommand commandTable[] = {
    {"savefile read FILE", "print every field of the save file FILE, one name=value line each"},
    {"savefile write FILE name=value ...", "write a save file FILE with the given fields, the others zero"},
    {"replay FILE [--headless] [--report FILE]",
     "play the recorded match FILE (the data folder's replays/ holds the last and the best ones) in the window, "
     "with pause, four speeds and a seek bar, or at once without one; coil-arena replay --help lists the rest"},
};

// Matches the whole name, so "--frame" does not find "--frames". The pointer leads into the static
// table and stays valid after the call.
const CommandLineOption* find(std::string_view name) {
    for (const CommandLineOption& option : optionTable) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Returns the exit code so that parse can report and leave in one statement. The line goes to the
// error stream, apart from the help and version text on standard output.
int refuse(const std::string& what) {
    std::cerr << "coil-arena: " << what << " (see --help)\n";
    return 2;
}

}  // namespace

std::span<const CommandLineOption> CommandLine::options() { return optionTable; }

std::span<const CommandLineCommand> CommandLine::commands() { return commandTable; }

std::string CommandLine::helpText() {
    std::string text = fmt::format("coil-arena: {}\nUsage: coil-arena [OPTIONS]\n", summary);
    for (const CommandLineCommand& command : commandTable) text += fmt::format("       coil-arena {}\n", command.usage);
    text += "\nOptions:\n";
    const auto left = [](const CommandLineOption& option) {
        return option.valueName.empty() ? std::string(option.name)
                                        : fmt::format("{} {}", option.name, option.valueName);
    };
    // The widest left column sets the padding for every row. "--autopilot-choice ad|coins|leave"
    // is 33 characters, so "--frames N", with 10, gets 23 spaces before the two that separate the
    // columns.
    std::size_t width = 0;
    for (const CommandLineOption& option : optionTable) width = std::max(width, left(option).size());
    for (const CommandLineOption& option : optionTable) {
        text += fmt::format("  {:<{}}  {}\n", left(option), width, option.help);
    }
    return text;
}

// Arguments are handled from left to right and the first one that ends the run decides: "--mute
// --help" prints the help and gives 0, while "--frames 0 --help" gives 2.
std::variant<LaunchOptions, int> CommandLine::parse(int argc, char** argv) {
    LaunchOptions o;
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h") {
            std::cout << helpText();
            return 0;
        }
        if (argument.substr(0, 2) != "--") return refuse(fmt::format("unexpected argument \"{}\"", shown(argument)));
        // Only the first "=" splits, so a value may contain more of them. Without one, equals is
        // npos and substr yields the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const CommandLineOption* option = find(name);
        if (!option) return refuse(fmt::format("unknown option {}", shown(name)));
        // Help and Version return before the checks on duplicates and values, and before apply,
        // which is null for them.
        switch (option->action) {
            case CommandLineOption::Action::Help: std::cout << helpText(); return 0;
            case CommandLineOption::Action::Version: std::cout << "coil-arena " << COIL_VERSION << "\n"; return 0;
            case CommandLineOption::Action::Read: break;
        }
        // insert reports false when the name is already in the set. The set holds option->name,
        // which views the static table.
        if (!option->repeatable && !given.insert(option->name).second) {
            return refuse(fmt::format("{} is given more than once", option->name));
        }
        // A flag keeps this empty value and refuses even "--mute=". Otherwise the value follows
        // "=" or is the next argument, unless that starts with "--": "--scene --mute" is a missing
        // value, and a value that really begins so needs the "=" form.
        std::string_view value;
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) return refuse(fmt::format("{} takes no value", option->name));
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
            // Moves i past the value, or the loop would read it again as an argument of its own.
            value = argv[++i];
        } else {
            return refuse(fmt::format("{} needs a value: {} {}", option->name, option->name, option->valueName));
        }
        // A filled Reason means refusal. "--frames 0" ends as: --frames: "0" is not a whole number
        // from 1 to 2147483647.
        if (const Reason wanted = option->apply(o, value)) {
            return refuse(fmt::format("{}: \"{}\" is not {}", option->name, shown(value), *wanted));
        }
    }
    return o;
}
