/*
 * Builds a roff manual page as one string, section by section in printing order. Texts from the
 * option and command tables go through escape, directly or by way of the sentence and usage
 * helpers, while the description and the closing sections are literals already written in roff and
 * appended as they are. Each text must be escaped exactly once, before font markup is put round
 * it; escaping afterwards would print the markup's own backslashes.
 */
#include "packaging/ManPage.h"

#include <fmt/format.h>

#include <cctype>

namespace {

// A table's help is one sentence in lower case without a full stop; the manual page prints it as a sentence.
std::string sentence(std::string_view help) {
    std::string text = ManPage::escape(help);
    // toupper is defined only for unsigned char values and EOF, hence the cast. A text that begins
    // with an escape starts with a backslash and is left as it is.
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// "savefile read FILE": the words in capitals are placeholders (italic), the rest is typed as it stands (bold).
std::string usage(std::string_view words) {
    std::string out;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(' ', start);
        // The last word has no space after it; start then ends up past the size and the loop
        // stops.
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(start, end - start);
        bool placeholder = false;
        // One capital letter is enough to make the whole word a placeholder.
        for (char c : word) placeholder = placeholder || std::isupper(static_cast<unsigned char>(c));
        if (!out.empty()) out += ' ';
        // The word is escaped on its own, inside the font changes, and \fR returns to roman so
        // that the next word starts clean.
        out += fmt::format("\\f{}{}\\fR", placeholder ? 'I' : 'B', ManPage::escape(word));
        start = end + 1;
    }
    return out;
}

// This text does not pass through escape, so hyphens and backslashes are escaped by hand here. It
// must end with a newline, because the next section's macro has to start a line.
constexpr std::string_view description = R"(.SH DESCRIPTION
A snake arena seen from above. Steer your snake with the mouse, the keyboard, a game controller or the on\-screen
joystick, eat food to grow, sprint past rivals, and make the computer\-driven snakes run into you: a snake whose
head touches your snake's body dies and breaks up into food. Boosters give speed, a wider view, a shield, a magnet
that pulls food, and coins. Matches are endless, or timed with a four\-minute clock; when your snake dies, a
respawn offer lets you carry on with your score.
.PP
Around the matches sit the menu, coins, snake skins and arena grounds to unlock, a seven\-day gift calendar,
statistics and a local ranking of best scores.
)";

// Written in roff like the description. The macro .IR alternates italic and roman without a space
// between, which keeps the comma or bracket after a path out of the italics.
constexpr std::string_view rest = R"(.SH CONTROLS
.TP
.B Mouse
The snake heads toward the pointer; hold the left button to sprint.
.TP
.B Keyboard
W, A, S, D or the arrow keys steer; Space or Shift sprints.
.TP
.B Game controller
The left stick steers; A or the right trigger sprints; Start pauses.
.TP
.B Escape\fR, \fBP
Pause the match.
.TP
.B F11\fR, \fBAlt+Enter
Switch fullscreen on or off.
.SH FILES
.TP
.I $XDG_DATA_HOME/coil\-arena
Progress, preferences, the save file and the local leaderboard (default
.IR ~/.local/share/coil\-arena ,
or the folder given with
.BR \-\-data\-dir ).
.TP
.I $XDG_STATE_HOME/coil\-arena
The log, and the window's remembered size and fullscreen state (default
.IR ~/.local/state/coil\-arena ).
.TP
.I $XDG_CONFIG_HOME/coil\-arena/settings.toml
The settings file: window, sound, input mode and keys (default
.IR ~/.config/coil\-arena/settings.toml );
every key is optional.
.TP
.I <prefix>/share/coil\-arena
The game's own read\-only files (its fonts), found relative to the executable.
.SH EXIT STATUS
0 when the game or the command ends normally; 2 after an unknown option or a bad value, which is reported in one
line on standard error; 1 when a command fails.
.SH EXAMPLES
.TP
.B coil\-arena \-\-scene GameScene \-\-timed
Start a timed match at once, without the menu.
.TP
.B coil\-arena \-\-headless \-\-scene Gallery \-\-frames 5 \-\-screenshot gallery.png
Write a picture of every piece of the game's art to gallery.png, without a window.
)";

}  // namespace

std::string ManPage::escape(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // \& prints nothing but takes the first place on the line, so ".TH" is shown as text and
        // not run as a macro.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            // \e prints a backslash; a doubled one could be read again as an escape inside a macro
            // argument.
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

std::string ManPage::render(std::span<const CommandLineOption> options, std::span<const CommandLineCommand> commands,
                            std::string_view summary, std::string_view version) {
    std::string page = fmt::format(".TH COIL\\-ARENA 6 \"\" \"coil\\-arena {}\" \"Games\"\n", escape(version));
    page += fmt::format(".SH NAME\ncoil\\-arena \\- {}\n", escape(summary));

    page += ".SH SYNOPSIS\n.B coil\\-arena\n.RI [ OPTIONS ]\n";
    // .br starts a new output line, without which roff would fill the commands into one paragraph.
    for (const CommandLineCommand& command : commands)
        page += fmt::format(".br\n\\fBcoil\\-arena\\fR {}\n", usage(command.usage));

    page += description;

    page += ".SH OPTIONS\n";
    for (const CommandLineOption& option : options) {
        // After .TP the next input line is the tag and the text after it the indented body, so the
        // name and its value must stay on one line and the help starts another.
        page += fmt::format(".TP\n\\fB{}\\fR", escape(option.name));
        if (!option.valueName.empty()) page += fmt::format(" \\fI{}\\fR", escape(option.valueName));
        page += fmt::format("\n{}\n", sentence(option.help));
        // Looks in the raw help, so an option whose text already says so is not told twice.
        if (option.repeatable && option.help.find("repeatable") == std::string_view::npos) {
            page += "May be given more than once.\n";
        }
    }
    page +=
        ".PP\nAn option's value follows it as the next argument or after an equals sign (\\fB\\-\\-frames=600\\fR).\n";

    if (!commands.empty()) {
        page += ".SH COMMANDS\n";
        for (const CommandLineCommand& command : commands) {
            page += fmt::format(".TP\n\\fBcoil\\-arena\\fR {}\n{}\n", usage(command.usage), sentence(command.help));
        }
    }

    page += rest;
    return page;
}
