#include "Window.h"

#include "RealWindowSize.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

void setIcon(SDL_Window* window, const engine::Pixmap& icon) {
    if (icon.pixels.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()),
                                                              icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::log::error("the window gets no icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options) {
    // Read by SDL's video drivers when they start and make windows, so set first; a value already there wins.
    if (!options.desktopId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.desktopId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.desktopId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log::error("no display: {}; run with --headless to play without a window", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                  options.size.y, flags);
    if (!w->window_) {
        engine::log::error("cannot open a window: {}; run with --headless to play without a window", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 480, 270);
    setIcon(w->window_, options.icon);
    w->windowedSize_ = options.size;
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rendererFlags);
    if (!w->renderer_) {
        engine::log::info("no accelerated renderer ({}); drawing in software", SDL_GetError());
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        engine::log::error("cannot draw in the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        engine::log::info("drawing with SDL's {} renderer{}", info.name, w->vsync_ ? ", synced to the display" : "");
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    if (options.fullscreen) w->setFullscreen(true);
    SDL_ShowWindow(w->window_);
    // Asked before the window was shown, fullscreen is granted (or not) when it appears.
    if (w->fullscreen_) w->followRealSize();
    return w;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends (right after this): quitting it unloads the display libraries,
    // and LeakSanitizer then reports what they keep without a name it could be told to ignore.
}

glm::ivec2 Window::pixelSize() const {
    glm::ivec2 s{0};
    if (SDL_GetRendererOutputSize(renderer_, &s.x, &s.y) != 0) SDL_GetWindowSize(window_, &s.x, &s.y);
    return glm::max(s, glm::ivec2(1));
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 s{0};
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return glm::max(s, glm::ivec2(1));
}

void Window::setFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (!fullscreen && covering_) {
        uncoverDisplay();
    } else if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::log::error("cannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    followRealSize();
    // A window manager may answer later than SDL waits for it: look once more in half a second.
    lookAgainAt_ = SDL_GetTicks64() + 500;
}

void Window::update() {
    if (lookAgainAt_ == 0 || SDL_GetTicks64() < lookAgainAt_) return;
    lookAgainAt_ = 0;
    followRealSize();
}

glm::ivec2 Window::realSize() const {
    const auto real = realWindowSize(window_);
    return real ? glm::max(*real, glm::ivec2(1)) : windowSize();
}

bool Window::coversDisplay(glm::ivec2 size) const {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return false;
    return size.x >= bounds.w && size.y >= bounds.h;
}

void Window::coverDisplay() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) {
        engine::log::error("cannot cover the display: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    covering_ = true;
}

void Window::uncoverDisplay() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    covering_ = false;
}

void Window::followRealSize() {
    glm::ivec2 real = realSize();
    const bool askedOfManager = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (fullscreen_ && askedOfManager && !coversDisplay(real)) {
        // No window manager made the window fullscreen (there may be none): drop the request, or SDL goes on
        // believing the window has the display's size, and cover the display with the window itself.
        engine::log::info("fullscreen: no window manager answered (the window stayed {}x{}); covering the display",
                          real.x, real.y);
        SDL_SetWindowFullscreen(window_, 0);
        coverDisplay();
        real = realSize();
    }
    if (real == windowSize()) return;
    // SDL still has the size it asked for: make it the real one, which the next frame draws at.
    engine::log::info("the window is {}x{}, not the {}x{} SDL had: drawing at its real size", real.x, real.y,
                      windowSize().x, windowSize().y);
    SDL_SetWindowSize(window_, real.x, real.y);
}

bool Window::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool f11 = e.key.keysym.scancode == SDL_SCANCODE_F11;
        const bool altEnter = (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                               e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                              (e.key.keysym.mod & KMOD_ALT) != 0;
        if (f11 || altEnter) {
            setFullscreen(!fullscreen_);
            return true;
        }
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_) {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0) windowedSize_ = windowSize();
    }
    return false;
}
