#pragma once
// The size of a window as the display server has it, asked directly (X11). SDL keeps its own idea of the size,
// which a fullscreen request that no window manager answered leaves wrong.
#include <glm/glm.hpp>

#include <optional>

struct SDL_Window;

// Nothing where the display server cannot be asked (not X11, or built without Xlib).
std::optional<glm::ivec2> realWindowSize(SDL_Window* window);
