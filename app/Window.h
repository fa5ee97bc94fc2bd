#pragma once
// The game's desktop window and its SDL renderer: resizable, high-DPI aware (the engine draws at the renderer's
// output size in pixels), F11 or Alt+Enter switch fullscreen on and off.
#include "engine/render/Pixmap.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

class Window {
public:
    struct Options {
        std::string title = "coil-arena";
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
        bool vsync = true;
        // The name desktops match the window to its desktop entry by (its X11 class, its Wayland app id);
        // SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS in the environment win over it. Empty: SDL's default.
        std::string desktopId;
        // The window's icon for task bars and window switchers; none when empty.
        engine::Pixmap icon;
    };

    // The window, or nullptr after one error line (no display, for example).
    static std::unique_ptr<Window> open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Pixels drawn on, and the window's size in window coordinates (points on a high-DPI display).
    glm::ivec2 pixelSize() const;
    glm::ivec2 windowSize() const;
    // The size to remember: the window's size when it was last not fullscreen.
    glm::ivec2 windowedSize() const { return windowedSize_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    // Whether presenting waits for the display, so the loop need not wait itself.
    bool vsync() const { return vsync_; }

    // Handles the window's own keys and size changes; true when the event was one of its keys.
    bool handleEvent(const SDL_Event& event);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    glm::ivec2 windowedSize_{0};
    bool fullscreen_ = false;
    bool vsync_ = false;
};
