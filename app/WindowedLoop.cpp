#include "WindowedLoop.h"

#include "FrameTools.h"
#include "ReplayWatchInput.h"
#include "WindowMemory.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/art/AppIconArt.h"
#include "game/tools/ReplayDesk.h"
#include "game/tools/ReplayWatch.h"

#include <SDL.h>

#include <chrono>

namespace {

// Draws the frame into two renderers: the window's and the screenshot's.
class BothRenderers : public engine::FrameRenderer {
public:
    BothRenderers(engine::FrameRenderer& a, engine::FrameRenderer& b) : a_(a), b_(b) {}
    void render(engine::Engine& engine) override {
        b_.render(engine);
        a_.render(engine);
    }

private:
    engine::FrameRenderer& a_;
    engine::FrameRenderer& b_;
};

// A paused game: the last frame, dimmed, with a pause sign in the middle.
void drawPaused(SDL_Renderer* r, glm::ivec2 size) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 8, 10, 20, 150);
    SDL_RenderFillRect(r, nullptr);
    const int h = size.y / 6, w = h / 3;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 230);
    const SDL_Rect left{size.x / 2 - w - w / 2, size.y / 2 - h / 2, w, h};
    const SDL_Rect right{size.x / 2 + w / 2, size.y / 2 - h / 2, w, h};
    SDL_RenderFillRect(r, &left);
    SDL_RenderFillRect(r, &right);
}

}  // namespace

std::unique_ptr<WindowedLoop> WindowedLoop::open(engine::Engine& engine, Options options) {
    Window::Options& wo = options.window;
    wo.desktopId = COIL_DESKTOP_ID;
    wo.icon = AppIconArt::icon(128);
    if (!options.memoryFile.empty()) {
        if (auto remembered = WindowMemory::load(options.memoryFile, options.settings)) {
            wo.size = {remembered->width, remembered->height};
            wo.fullscreen = remembered->fullscreen;
        }
    }
    // What the command line asks for wins over what was remembered.
    if (options.sizeAsked) wo.size = *options.sizeAsked;
    if (options.fullscreenAsked) wo.fullscreen = true;
    auto window = Window::open(wo);
    if (!window) return nullptr;
    return std::unique_ptr<WindowedLoop>(new WindowedLoop(engine, std::move(options), std::move(window)));
}

WindowedLoop::WindowedLoop(engine::Engine& engine, Options options, std::unique_ptr<Window> window)
    : engine_(engine),
      options_(std::move(options)),
      window_(std::move(window)),
      frameRenderer_(window_->renderer(), resources_),
      shot_(resources_) {
    engine_.inputDevices().enableControllers();
    engine_.inputDevices().setScreen(glm::vec2(window_->windowSize()), glm::vec2(window_->pixelSize()));
}

WindowedLoop::~WindowedLoop() = default;

bool WindowedLoop::isLastFrame() const {
    return options_.frames && engine_.time().frameCount() + 1 >= static_cast<std::uint64_t>(*options_.frames);
}

bool WindowedLoop::frame() {
    if (engine_.hasQuit()) return false;
    if (watch_) {
        watchFrame();
        return true;
    }
    // Automated runs (--frames) never pause: a virtual display may move the focus at random.
    const bool pauseOnFocusLoss = !options_.frames;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (options_.onEvent) options_.onEvent(e);
        if (window_->handleEvent(e)) continue;
        engine_.ui().handleEvent(e);
        engine_.inputDevices().handleEvent(e);
        switch (e.type) {
            case SDL_QUIT: quitAsked_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pauseOnFocusLoss) {
                    unfocused_ = true;
                    engine_.pauseRequested();  // a match waits behind its pause screen for the player
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) unfocused_ = false;
                break;
            case SDL_KEYDOWN:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERDEVICEADDED: controllerGone_ = false; break;
            default: break;
        }
    }
    window_->update();
    const glm::ivec2 pixels = window_->pixelSize(), points = window_->windowSize();
    if (pixels != drawnSize_) {
        // One line per change of the drawn size: what a player's report (or a test) compares the window with.
        engine::log::info("drawing at {}x{} pixels{}", pixels.x, pixels.y, window_->fullscreen() ? ", fullscreen" : "");
        drawnSize_ = pixels;
    }
    engine_.screen() = {pixels.x, pixels.y, static_cast<float>(pixels.x) / static_cast<float>(points.x)};
    engine_.inputDevices().setScreen(glm::vec2(points), glm::vec2(pixels));
    engine_.audio().setAllPaused(unfocused_ || controllerGone_);

    if ((unfocused_ || controllerGone_) && !quitAsked_) {
        // Paused: no frames run, game time stands still; the last frame stays on screen, dimmed.
        frameRenderer_.render(engine_);
        drawPaused(window_->renderer(), pixels);
        SDL_RenderPresent(window_->renderer());
        if (!options_.pacedByHost) SDL_WaitEventTimeout(nullptr, 250);
        return true;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool last = isLastFrame() || quitAsked_;
    if (last) engine_.quit();
    BothRenderers both(frameRenderer_, shot_);
    engine_.setRenderer(last && !options_.screenshot.empty() ? static_cast<engine::FrameRenderer*>(&both)
                                                             : &frameRenderer_);
    engine_.step();
    engine_.setRenderer(&frameRenderer_);
    SDL_RenderPresent(window_->renderer());
    // A WATCH button asked during the frame: the game stands still from here until the watch is over.
    if (options_.replays && options_.replays->watchWaiting() && !engine_.hasQuit()) {
        watch_ = options_.replays->takeWatch();
        watchedAt_ = std::chrono::steady_clock::now();
        engine_.audio().setAllPaused(true);
        return true;
    }
    // The controller that was steering went away: wait for the player (any key, click or button).
    if (engine_.inputDevices().takeControllerInUseUnplugged() && pauseOnFocusLoss) {
        controllerGone_ = true;
        engine_.pauseRequested();
    }
    if (!window_->vsync() && !options_.pacedByHost) pace(start, engine_.time().targetFrameRate());
    return !engine_.hasQuit();
}

void WindowedLoop::watchFrame() {
    const glm::ivec2 pixels = window_->pixelSize(), points = window_->windowSize();
    const float ratio = static_cast<float>(pixels.x) / static_cast<float>(std::max(1, points.x));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (options_.onEvent) options_.onEvent(e);
        if (window_->handleEvent(e)) continue;
        if (e.type == SDL_QUIT) {
            // Closing the window ends the watch and then the game, as it would have without the watch.
            quitAsked_ = true;
            watch_->close();
        }
        ReplayWatchInput::handle(e, *watch_, ratio);
    }
    window_->update();
    // An automated run (--frames) has nobody to press BACK: the watch ends with the recording.
    if (options_.frames && watch_->atEnd()) watch_->close();
    if (watch_->closed()) {
        watch_.reset();  // the game's static fields come back with it
        options_.replays->watchEnded();
        engine_.audio().setAllPaused(false);
        engine_.inputDevices().setScreen(glm::vec2(points), glm::vec2(pixels));
        return;
    }
    engine::Engine& watched = watch_->engine();
    watched.screen() = {pixels.x, pixels.y, ratio};
    const auto now = std::chrono::steady_clock::now();
    watch_->advance(std::chrono::duration<double>(now - watchedAt_).count());
    watchedAt_ = now;
    watch_->show();
    watched.ui().layout();
    // The same art in both engines (made alike at start-up), so the window's atlas serves the watch too.
    frameRenderer_.render(watched);
    SDL_RenderPresent(window_->renderer());
    if (!options_.pacedByHost) SDL_Delay(watch_->paused() || watch_->atEnd() ? 15 : 1);
}

int WindowedLoop::finish() {
    engine_.setRenderer(nullptr);
    if (!options_.memoryFile.empty()) {
        WindowMemory memory;
        memory.width = window_->windowedSize().x;
        memory.height = window_->windowedSize().y;
        memory.fullscreen = window_->fullscreen();
        memory.settingsThen = options_.settings;
        memory.save(options_.memoryFile);
    }
    if (!options_.screenshot.empty() && !saveScreenshot(shot_, engine_, options_.screenshot)) return 1;
    return 0;
}
