#pragma once
// The game's command line:
//   --headless          no window; nothing is drawn (except a --screenshot)
//   --frames N          quit after N frames
//   --fixed-dt S        every frame lasts S seconds of game time (repeatable runs)
//   --seed N            the random seed (otherwise a new one each run)
//   --scene NAME        start in this scene instead of build index 0
//   --screenshot FILE   render the last frame to a PNG with SDL's software renderer, also when headless
//   --data-dir DIR      keep the preferences, the save file and the leaderboard in DIR
//   --window WxH        the window's size in pixels (headless: the size of the screen drawn on)
//   --fullscreen        start in fullscreen
//   --mute              no sound
//   --timed             a match started directly (--scene GameScene) is played in timed mode
//   --autopilot         the player's snake is steered by the autopilot, which also answers the game-over screen
//   --autopilot-choice  what it chooses there: ad (respawn for an advertisement, the default), coins, leave
//   --report FILE       at exit, a JSON report of the run (frames, times, snakes, food, the player, counters)
//   --end-life-at S     the player's first life ends S seconds into the scene (screenshots of the game over)
//   --press NAME@S      press the button NAME S seconds into the run (repeatable; screenshots)
//   --help, --version
// An unknown option or a bad value is one short error line and exit code 2. Every option is defined once, in the
// table that options() returns; --help is made from it.
#include "CommandLineOption.h"

#include "game/tools/ButtonPresser.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> fixedDt;
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::filesystem::path screenshot;
    std::filesystem::path dataDir;
    std::optional<glm::ivec2> window;
    bool fullscreen = false;
    bool mute = false;
    bool timed = false;
    bool autopilot = false;
    std::string autopilotChoice = "ad";
    std::filesystem::path report;
    std::optional<double> endLifeAt;
    std::vector<ButtonPresser::Press> presses;
};

// A way of running coil-arena other than the game itself: `coil-arena savefile read FILE`.
struct CommandLineCommand {
    std::string_view usage;  // what follows "coil-arena": "savefile read FILE"
    std::string_view help;   // one sentence, lower case, no full stop
};

class CommandLine {
public:
    // What the program is, in one line (--help's first line and the manual page's name line).
    static constexpr std::string_view summary = "steer a snake around a round arena, eat, grow, and outlast the others";
    // Every option, --help and --version included, in the order --help lists them.
    static std::span<const CommandLineOption> options();
    // The other commands, in the order --help lists them after the game's own usage line.
    static std::span<const CommandLineCommand> commands();
    // What --help prints.
    static std::string helpText();
    // The options, or the exit code to leave with at once (0 after --help or --version, 2 after an error line).
    static std::variant<LaunchOptions, int> parse(int argc, char** argv);
};
