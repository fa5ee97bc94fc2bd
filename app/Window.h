#pragma once
// The game's desktop window and its SDL renderer: resizable, high-DPI aware (the engine draws at the renderer's
// output size in pixels), F11 or Alt+Enter switch fullscreen on and off.
// Fullscreen is asked of the window manager; where none grants it (an X display without one, or one that ignores
// the request) the window covers its display by itself instead. Either way SDL's idea of the window's size is
// checked against the size the window really has after every switch, so the game never draws a view of one size
// into a window of another.
#include "engine/render/Pixmap.h"

#include <glm/glm.hpp>

#include <cstdint>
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
    // Once a frame, before the sizes are read: the second look at the window's real size after a switch (a window
    // manager may take a while to answer).
    void update();

private:
    Window() = default;
    // The window's size as the display server has it, where it can be asked (X11); SDL's own idea otherwise.
    glm::ivec2 realSize() const;
    bool coversDisplay(glm::ivec2 size) const;
    void coverDisplay();
    void uncoverDisplay();
    // Makes SDL's size (and so the drawn size) the real one, and leaves fullscreen asked of a window manager that
    // did not grant it for the covering window.
    void followRealSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    glm::ivec2 windowedSize_{0};
    bool fullscreen_ = false;
    bool covering_ = false;          // fullscreen without the window manager: a borderless window over the display
    std::uint64_t lookAgainAt_ = 0;  // SDL ticks; 0: no second look due
    bool vsync_ = false;
};
