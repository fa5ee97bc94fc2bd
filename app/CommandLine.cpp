#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

namespace {

// "1280x720" to a size; nullopt when it is not two whole numbers of a sensible size.
std::optional<glm::ivec2> parseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    glm::ivec2 size;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + x, size.x);
    auto [p2, e2] = std::from_chars(begin + x + 1, end, size.y);
    if (e1 != std::errc() || e2 != std::errc() || p1 != begin + x || p2 != end) return std::nullopt;
    if (size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::variant<LaunchOptions, int> CommandLine::parse(int argc, char** argv) {
    LaunchOptions o;
    CLI::App app{"coil-arena: steer a snake around a round arena, eat, grow, and outlast the others"};
    app.set_version_flag("--version", std::string("coil-arena ") + COIL_VERSION);
    int frames = 0;
    double fixedDt = 0.0;
    std::uint64_t seed = 0;
    std::string window, screenshot, dataDir;
    app.add_flag("--headless", o.headless, "run without a window; nothing is drawn except a --screenshot");
    auto* framesOpt = app.add_option("--frames", frames, "quit after N frames")->check(CLI::PositiveNumber);
    auto* dtOpt = app.add_option("--fixed-dt", fixedDt, "every frame lasts S seconds of game time")
                      ->check(CLI::Range(1e-6, 1.0));
    auto* seedOpt = app.add_option("--seed", seed, "the random seed (a new one each run otherwise)");
    app.add_option("--scene", o.scene, "start in the scene of this name instead of the first one");
    app.add_option("--screenshot", screenshot, "render the last frame to this PNG file (also when headless)");
    app.add_option("--data-dir", dataDir, "the folder for the preferences, the save file and the leaderboard");
    auto* windowOpt = app.add_option("--window", window, "the window's size, for example 1280x720");
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
    app.add_flag("--mute", o.mute, "no sound");
    app.add_flag("--timed", o.timed, "a match started directly (--scene GameScene) is played in timed mode");
    app.add_flag("--autopilot", o.autopilot, "the autopilot plays: steering, sprinting and the game-over screen");
    app.add_option("--autopilot-choice", o.autopilotChoice, "on the game-over screen: ad, coins or leave")
        ->check(CLI::IsMember({"ad", "coins", "leave"}));
    std::string report;
    app.add_option("--report", report, "write a JSON report of the run to this file at exit");
    double endLifeAt = 0.0;
    auto* endLifeOpt = app.add_option("--end-life-at", endLifeAt, "end the player's first life after S seconds")
                           ->check(CLI::Range(0.0, 86400.0));
    std::vector<std::string> presses;
    app.add_option("--press", presses, "press the button NAME S seconds into the run: NAME@S (repeatable)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "coil-arena: " << oneLine(e.what()) << " (see --help)\n";
        return 2;
    }
    if (framesOpt->count()) o.frames = frames;
    if (dtOpt->count()) o.fixedDt = fixedDt;
    if (seedOpt->count()) o.seed = seed;
    if (windowOpt->count()) {
        o.window = parseSize(window);
        if (!o.window) {
            std::cerr << "coil-arena: --window: \"" << window
                      << "\" is not a size such as 1280x720 (64 to 16384 pixels each way) (see --help)\n";
            return 2;
        }
    }
    if (endLifeOpt->count()) o.endLifeAt = endLifeAt;
    for (const std::string& text : presses) {
        ButtonPresser::Press press;
        if (!ButtonPresser::parse(text, press)) {
            std::cerr << "coil-arena: --press: \"" << text << "\" is not NAME@SECONDS, such as SkinsButton@5 (see --help)\n";
            return 2;
        }
        o.presses.push_back(press);
    }
    o.report = report;
    o.screenshot = screenshot;
    o.dataDir = dataDir;
    return o;
}
