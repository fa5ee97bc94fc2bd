#include "ReplayCommand.h"

#include "ReplaySession.h"
#include "ReplayViewer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "game/tools/ReplayFile.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iostream>

namespace {

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

int playHeadless(const ReplayFile& file, const ReplayFrames& frames, const ReplayViewer::Options& o,
                 const std::string& name) {
    LaunchOptions tools;
    tools.headless = true;
    tools.report = o.report;
    ReplaySession session(file, frames, tools, true);
    if (o.window) session.engine().screen() = {o.window->x, o.window->y, 1.0f};
    const std::uint64_t stopAt = o.atSeconds ? ReplayViewer::frameAt(file, frames, *o.atSeconds) : frames.frames.size();
    std::unique_ptr<engine::RenderResources> resources;
    std::unique_ptr<engine::ScreenshotRenderer> shot;
    while (!session.player().finished() && session.player().framesPlayed() < stopAt) {
        session.player().step();
    }
    int code = 0;
    if (!o.screenshot.empty()) {
        resources = std::make_unique<engine::RenderResources>();
        shot = std::make_unique<engine::ScreenshotRenderer>(*resources);
        ReplayViewer::addControls(session, file, frames, name, false, 1.0f);
        session.engine().setRenderer(shot.get());
        // One more frame (or the last one again) draws the picture with the controls.
        if (!session.player().finished()) session.player().step();
        else shot->render(session.engine());
        session.engine().setRenderer(nullptr);
        if (!shot->save(o.screenshot)) code = 1;
    }
    if (session.player().finished()) {
        std::string why;
        if (!session.matchesRecording(why)) {
            std::cerr << "coil-arena: replay " << name << ": " << why << "\n";
            code = 1;
        } else {
            std::cout << fmt::format("replay {}: {} frames played back as recorded; best score {}, {} {}\n", name,
                                     file.frameCount, file.bestPoints, file.lives, file.lives == 1 ? "life" : "lives");
        }
    }
    if (!session.writeReport() && code == 0) code = 1;
    return code;
}

}  // namespace

int runReplayCommand(int argc, char** argv) {
    CLI::App app{"coil-arena replay: watch a recorded match again"};
    std::string path, report, screenshot, window;
    double at = 0.0;
    float speed = 1.0f;
    bool headless = false;
    app.add_option("FILE", path, "the recording (the data folder's replays/ holds the game's own)")->required();
    app.add_flag("--headless", headless, "play it at once without a window");
    app.add_option("--report", report, "write the match's report to this JSON file at the end");
    app.add_option("--screenshot", screenshot, "render the frame reached (with the replay's controls) to this PNG");
    auto* atOpt = app.add_option("--at", at, "start (or, headless, stop) at this many seconds into the match")
                      ->check(CLI::Range(0.0, 1e7));
    auto* windowOpt = app.add_option("--window", window, "the window's size, for example 1280x720");
    app.add_option("--speed", speed, "the speed to start at: 0.5, 1, 2 or 4")->check(CLI::IsMember({0.5f, 1.0f, 2.0f, 4.0f}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "coil-arena: replay: " << oneLine(e.what()) << " (see coil-arena replay --help)\n";
        return 2;
    }
    ReplayViewer::Options o;
    o.report = report;
    o.screenshot = screenshot;
    o.speed = speed;
    if (atOpt->count()) o.atSeconds = at;
    if (windowOpt->count()) {
        glm::ivec2 size{0, 0};
        const auto x = window.find('x');
        const char* b = window.data();
        const char* e = b + window.size();
        const bool ok = x != std::string::npos && std::from_chars(b, b + x, size.x).ptr == b + x &&
                        std::from_chars(b + x + 1, e, size.y).ptr == e && size.x >= 64 && size.y >= 64 &&
                        size.x <= 16384 && size.y <= 16384;
        if (!ok) {
            std::cerr << "coil-arena: replay: --window: \"" << window << "\" is not a size such as 1280x720\n";
            return 2;
        }
        o.window = size;
    }

    std::string error;
    const std::optional<ReplayFile> file = ReplayFile::read(path, error);
    std::optional<ReplayFrames> frames;
    if (file) {
        frames = MatchPlayer::framesOf(*file);
        if (!frames) error = "the file is damaged (its frames do not read)";
    }
    if (!file || !frames) {
        std::cerr << "coil-arena: replay " << path << ": " << error << "\n";
        return 1;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    if (headless) return playHeadless(*file, *frames, o, name);
    return ReplayViewer(*file, *frames, o, name).run();
}
