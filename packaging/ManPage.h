#pragma once
// The manual page coil-arena(6), in roff with the man macros. Its synopsis, commands and options are made from the
// same tables as --help (CommandLine::options and CommandLine::commands), so the two never disagree; the rest
// (controls, files, environment, exit status) is written here.
#include "app/CommandLine.h"

#include <span>
#include <string>
#include <string_view>

class ManPage {
public:
    static std::string render(std::span<const CommandLineOption> options, std::span<const CommandLineCommand> commands,
                              std::string_view summary, std::string_view version);

    // Text as roff shows it literally: backslashes, hyphens (so options stay searchable and copyable) and a line's
    // leading dot or apostrophe (which roff would read as a request) are escaped.
    static std::string escape(std::string_view text);
};
