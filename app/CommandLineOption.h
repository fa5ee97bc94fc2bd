#pragma once
// One option of the game's command line: its name, the name of its value, one sentence of help, and how its
// value is read into the launch options (or that it prints the help or the version). The table of them
// (CommandLine::options) is the only place an option is defined: the parser, --help and anything else that lists the
// options read it.
#include <optional>
#include <string>
#include <string_view>

struct LaunchOptions;

struct CommandLineOption {
    // Read: a value (or a flag) for the launch options; Help and Version print and leave at once.
    enum class Action { Read, Help, Version };

    std::string_view name;       // "--frames"
    std::string_view valueName;  // "N"; empty for a flag, which takes no value
    std::string_view help;       // one sentence, lower case, no full stop
    bool repeatable = false;     // may be given more than once (each value is kept)
    Action action = Action::Read;
    // Reads the value (a flag gets an empty one) into the options. Returns what a good value looks like when this
    // one is refused, for the error line: "a whole number from 1 to 2147483647".
    std::optional<std::string> (*apply)(LaunchOptions& options, std::string_view value) = nullptr;
};
