/*
 * Parses the replay command's arguments, loads the recording and plays it either headless here or
 * in a ReplayViewer. Options are checked in full before the file is read, so a bad option ends
 * with 2 even when the file is bad too. The headless path steps a ReplaySession frame by frame,
 * draws at most one picture, compares a finished playback with its recording and writes the
 * report.
 */
#include "ReplayCommand.h"

#include "ReplaySession.h"
#include "ReplayViewer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "game/tools/ReplayFile.h"
#include "game/tools/ReplayWatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

namespace {

// Returns 1 when the picture or the report cannot be saved or a finished playback differs from its
// recording. A failure does not end the function early, so the remaining steps still run and can
// add their own error lines.
int playHeadless(const ReplayFile& file, const ReplayFrames& frames, const ReplayViewer::Options& o,
                 const std::string& name) {
    LaunchOptions tools;
    tools.headless = true;
    tools.report = o.report;
    ReplaySession session(file, frames, tools, true);
    if (o.window) session.engine().screen() = {o.window->x, o.window->y, 1.0f};
    // A picture of the end is the match's last one: a match left for the menu ends on an empty scene.
    const std::uint64_t last = ReplayWatch::lastShown(file, file.frameCount);
    // With --at this is the frame at that time; without a picture it is the whole match. For a
    // picture of the end it is one frame short, because the step that draws comes later: if the
    // last shown frame is 600, the loop stops after 599 and the drawn step plays the 600th.
    const std::uint64_t stopAt = o.atSeconds ? ReplayWatch::frameAt(ReplayWatch::frameEnds(file, frames), *o.atSeconds)
                                 : o.screenshot.empty() ? frames.frames.size()
                                                        : (last > 0 ? last - 1 : 0);
    std::unique_ptr<engine::RenderResources> resources;
    std::unique_ptr<engine::ScreenshotRenderer> shot;
    while (!session.player().finished() && session.player().framesPlayed() < stopAt) {
        session.player().step();
    }
    int code = 0;
    if (!o.screenshot.empty()) {
        resources = std::make_unique<engine::RenderResources>();
        shot = std::make_unique<engine::ScreenshotRenderer>(*resources);
        ReplayWatch::addControls(session, ReplayWatch::frameEnds(file, frames), name, false, 1.0f);
        // The renderer is set for this one picture and taken off again, so the other frames run
        // undrawn and the engine keeps no pointer to shot, which is destroyed before session.
        session.engine().setRenderer(shot.get());
        // One more frame (or the last one again) draws the picture with the controls.
        if (!session.player().finished()) session.player().step();
        else shot->render(session.engine());
        session.engine().setRenderer(nullptr);
        if (!shot->save(o.screenshot)) code = 1;
        // Without --at the whole match is played, for the check and the report.
        if (!o.atSeconds) {
            while (!session.player().finished()) session.player().step();
        }
    }
    // A playback that --at stopped short gets no verdict, since there is no complete match to
    // compare.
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
    // The report is tried even after an earlier failure, because writeReport() stands first in the
    // condition.
    if (!session.writeReport() && code == 0) code = 1;
    return code;
}

constexpr const char* kUsage =
    "Usage: coil-arena replay FILE [--headless] [--report FILE] [--screenshot FILE] [--at S] [--window WxH] [--speed "
    "X]\n"
    "  FILE               a recorded match (the data folder's replays/ holds the game's own)\n"
    "  --headless         play it at once, without a window\n"
    "  --report FILE      write the match's report to this JSON file at the end\n"
    "  --screenshot FILE  render the frame reached, with the replay's controls, to this PNG\n"
    "  --at S             start at S seconds into the match (headless: stop there)\n"
    "  --window WxH       the window's size, for example 1280x720\n"
    "  --speed X          the speed to start at: 0.5, 1, 2 or 4\n"
    "In the window: Space pauses, 1 to 4 choose 0.5x, 1x, 2x, 4x, Left and Right seek 10 s, Escape or BACK closes.\n";

int badOption(const std::string& what) {
    std::cerr << "coil-arena: replay: " << what << " (see coil-arena replay --help)\n";
    return 2;
}

// The whole text must be one finite number: from_chars stops at the s of "10s", so end differs
// from e, and the "inf" and "nan" it accepts are refused by isfinite.
std::optional<double> number(const std::string& text) {
    double v = 0.0;
    const char* b = text.data();
    const char* e = b + text.size();
    const auto [end, error] = std::from_chars(b, e, v);
    if (error != std::errc() || end != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

int runReplayCommand(int argc, char** argv) {
    ReplayViewer::Options o;
    std::string path;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option or a path; nullopt when the option came last.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--report" || arg == "--screenshot") {
            const auto v = value();
            if (!v || v->empty()) return badOption(arg + " needs a file name");
            (arg == "--report" ? o.report : o.screenshot) = *v;
        } else if (arg == "--at") {
            const auto v = value();
            const auto seconds = v ? number(*v) : std::nullopt;
            if (!seconds || *seconds < 0.0 || *seconds > 1e7)
                return badOption("--at needs a number of seconds, 0 or more");
            o.atSeconds = *seconds;
        } else if (arg == "--speed") {
            const auto v = value();
            const auto x = v ? number(*v) : std::nullopt;
            const auto& speeds = ReplayControls::kSpeeds;
            // Exact comparison works because 0.5, 1, 2 and 4 have exact float values: "2" and
            // "2.0" both match, "3" does not.
            if (!x || std::find(speeds.begin(), speeds.end(), static_cast<float>(*x)) == speeds.end()) {
                return badOption("--speed needs 0.5, 1, 2 or 4");
            }
            o.speed = static_cast<float>(*x);
        } else if (arg == "--window") {
            const auto v = value();
            glm::ivec2 size{0, 0};
            const std::string w = v.value_or("");
            const auto x = w.find('x');
            const char* b = w.data();
            const char* e = b + w.size();
            // For "1280x720" x is 4: the first number must end there and the second at the end of
            // the text, so "1280x720p" fails. A missing or overflowing number leaves its 0 in
            // size, which the lower limit refuses, and a missing value becomes an empty text
            // without an x.
            const bool ok = x != std::string::npos && std::from_chars(b, b + x, size.x).ptr == b + x &&
                            std::from_chars(b + x + 1, e, size.y).ptr == e && size.x >= 64 && size.y >= 64 &&
                            size.x <= 16384 && size.y <= 16384;
            if (!ok) return badOption("--window needs a size such as 1280x720 (64 to 16384 pixels each way)");
            o.window = size;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return badOption("unknown option " + arg);
        } else if (path.empty()) {
            path = arg;
        } else {
            return badOption("one recording at a time (\"" + arg + "\" is a second)");
        }
    }
    if (path.empty()) return badOption("which recording? give its FILE");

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
    return ReplayViewer(std::move(*file), std::move(*frames), o, name).run();
}
