/*
 * Shows a recording in a window: each round takes the events, advances the watch by the real time
 * passed, lays out the controls and draws. The watch makes its playbacks through a factory that
 * returns ReplaySession, so they carry the tools that write the report. After the loop come the
 * picture and then, if the watch stands at the end, the report.
 */
#include "ReplayViewer.h"

#include "ReplaySession.h"
#include "ReplayWatchInput.h"
#include "Window.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/SdlFrameRenderer.h"
#include "game/tools/ReplayWatch.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

ReplayViewer::ReplayViewer(ReplayFile file, ReplayFrames frames, Options options, std::string name)
    : file_(std::move(file)), frames_(std::move(frames)), options_(std::move(options)), name_(std::move(name)) {
    tools_.report = options_.report;
}

int ReplayViewer::run() {
    Window::Options wo;
    wo.title = "coil-arena replay \u2013 " + name_;
    wo.size = options_.window.value_or(glm::ivec2(1280, 720));
    auto window = Window::open(wo);
    if (!window) return 1;
    engine::RenderResources resources;
    engine::SdlFrameRenderer frameRenderer(window->renderer(), resources);
    engine::ScreenshotRenderer shot(resources);

    // The command's playbacks count and report as the match did.
    ReplayWatch watch(file_, frames_, name_, options_.speed, [this](const ReplayFile& f, const ReplayFrames& fr) {
        return std::make_unique<ReplaySession>(f, fr, tools_, true);
    });
    if (options_.atSeconds) watch.seekToSeconds(*options_.atSeconds);
    using Clock = std::chrono::steady_clock;
    // Started after the seek, so the time the seek took is not played as match time.
    Clock::time_point last = Clock::now();
    bool quit = false;
    while (!quit && !watch.closed()) {
        SDL_Event e;
        const glm::ivec2 pixels = window->pixelSize(), points = window->windowSize();
        // Drawn pixels per window point, 2560 over 1280 giving 2; max() avoids dividing by a width
        // of 0.
        const float ratio = static_cast<float>(pixels.x) / static_cast<float>(std::max(1, points.x));
        while (SDL_PollEvent(&e)) {
            if (window->handleEvent(e)) continue;
            if (e.type == SDL_QUIT) quit = true;
            ReplayWatchInput::handle(e, watch, ratio);
        }
        engine::Engine& engine = watch.engine();
        engine.screen() = {pixels.x, pixels.y, ratio};
        const Clock::time_point now = Clock::now();
        watch.advance(std::chrono::duration<double>(now - last).count());
        last = now;
        watch.show();
        engine.ui().layout();
        frameRenderer.render(engine);
        SDL_RenderPresent(window->renderer());
        // A standing picture needs fewer rounds, so it waits longer and spares the processor.
        SDL_Delay(watch.paused() || watch.atEnd() ? 15 : 1);
    }
    int code = 0;
    if (!options_.screenshot.empty()) {
        // Taken before playOut() below, so the picture is of the state the window last showed.
        shot.render(watch.engine());
        if (!shot.save(options_.screenshot)) code = 1;
    }
    // The cast holds because the factory above makes ReplaySession objects.
    auto& session = static_cast<ReplaySession&>(watch.playback());
    if (watch.atEnd()) {
        watch.playOut();
        if (!session.writeReport()) code = 1;
    }
    return code;
}
