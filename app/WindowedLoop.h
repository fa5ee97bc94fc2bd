#pragma once
// The game in a window: the window's events, then one engine frame, then presenting it. frame() is one turn of
// the loop, so the desktop calls it in a while loop and the browser calls it from its own frame callback; both
// run the same frame.
#include "Window.h"

#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/services/Settings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class Engine;
}  // namespace engine

class WindowedLoop {
public:
    struct Options {
        Window::Options window;
        // Remembered window size and state (the desktop); empty: none.
        std::filesystem::path memoryFile;
        engine::WindowSettings settings;
        std::optional<glm::ivec2> sizeAsked;  // the command line's size and fullscreen, over the remembered ones
        bool fullscreenAsked = false;
        std::optional<int> frames;          // quit after this many frames
        std::filesystem::path screenshot;   // the last frame as a PNG; empty: none
        // The host calls frame() at its own pace (the browser): no waiting for the display here.
        bool pacedByHost = false;
    };

    // Opens the window; nullptr after one error line when it cannot.
    static std::unique_ptr<WindowedLoop> open(engine::Engine& engine, Options options);

    // One turn: events, a frame (or the paused picture), presenting. False once the engine has quit.
    bool frame();
    // After the last frame: remembers the window and writes the screenshot. Returns the exit code.
    int finish();

    Window& window() { return *window_; }

private:
    WindowedLoop(engine::Engine& engine, Options options, std::unique_ptr<Window> window);
    bool isLastFrame() const;

    engine::Engine& engine_;
    Options options_;
    std::unique_ptr<Window> window_;
    engine::RenderResources resources_;
    engine::SdlFrameRenderer frameRenderer_;
    engine::ScreenshotRenderer shot_;
    glm::ivec2 drawnSize_{0};
    bool unfocused_ = false, controllerGone_ = false, quitAsked_ = false;
};
