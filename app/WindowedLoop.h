#pragma once
// The game in a window: the window's events, then one engine frame, then presenting it. frame() is one turn of
// the loop, so the desktop calls it in a while loop and the browser calls it from its own frame callback; both
// run the same frame.
#include "Window.h"

#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/services/Settings.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Engine;
}  // namespace engine

class ReplayDesk;
class ReplayWatch;

class WindowedLoop {
public:
    struct Options {
        Window::Options window;
        // Remembered window size and state (the desktop); empty: none.
        std::filesystem::path memoryFile;
        engine::WindowSettings settings;
        std::optional<glm::ivec2> sizeAsked;  // the command line's size and fullscreen, over the remembered ones
        bool fullscreenAsked = false;
        std::optional<int> frames;         // quit after this many frames
        std::filesystem::path screenshot;  // the last frame as a PNG; empty: none
        // The host calls frame() at its own pace (the browser): no waiting for the display here.
        bool pacedByHost = false;
        // Sees every window event before the engine does (the browser watches for the first touch).
        std::function<void(const SDL_Event&)> onEvent;
        // Where the game's WATCH buttons ask; a watch it hands over is played in this window while the game
        // stands still (none: nothing is watched).
        ReplayDesk* replays = nullptr;
    };

    // Opens the window; nullptr after one error line when it cannot.
    static std::unique_ptr<WindowedLoop> open(engine::Engine& engine, Options options);
    ~WindowedLoop();

    // One turn: events, a frame (or the paused picture), presenting. False once the engine has quit.
    bool frame();
    // After the last frame: remembers the window and writes the screenshot. Returns the exit code.
    int finish();

    Window& window() { return *window_; }

private:
    WindowedLoop(engine::Engine& engine, Options options, std::unique_ptr<Window> window);
    bool isLastFrame() const;
    // One turn while a recorded match is watched: its events, frames and picture.
    void watchFrame();

    engine::Engine& engine_;
    Options options_;
    std::unique_ptr<Window> window_;
    engine::RenderResources resources_;
    engine::SdlFrameRenderer frameRenderer_;
    engine::ScreenshotRenderer shot_;
    glm::ivec2 drawnSize_{0};
    std::unique_ptr<ReplayWatch> watch_;
    std::chrono::steady_clock::time_point watchedAt_{};
    bool unfocused_ = false, controllerGone_ = false, quitAsked_ = false;
};
