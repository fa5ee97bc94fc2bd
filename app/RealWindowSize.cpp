// Apart from Window.cpp: Xlib names a type Window, as the game names its class.
#include "RealWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

std::optional<glm::ivec2> realWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(COIL_HAS_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned int w = 0, h = 0, border = 0, depth = 0;
        // A round trip: the server has handled every request SDL made before it.
        if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) != 0) {
            return glm::ivec2(int(w), int(h));
        }
    }
#else
    (void)window;
#endif
    return std::nullopt;
}
