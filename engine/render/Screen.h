#pragma once
// The size of what is drawn on, in pixels. The window layer sets it from the renderer's output size every frame
// (so a high-DPI display gets its real pixels); headless runs keep the size they were given.
#include <glm/glm.hpp>

namespace engine {

struct Screen {
    int width = 1920;
    int height = 1080;
    // Pixels per window coordinate unit: more than 1 on a high-DPI display, where the window is measured in points.
    float pixelRatio = 1.0f;

    glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace engine
