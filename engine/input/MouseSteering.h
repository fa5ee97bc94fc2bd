#pragma once
// Steering with the mouse on a desktop: the snake heads from the middle of the screen towards the cursor.
#include <glm/glm.hpp>

namespace engine {

struct MouseSteering {
    // Cursor nearer the middle than this share of half the screen's shorter side: centred, the heading stays.
    float deadZone = 0.04f;

    // ("Horizontal", "Vertical") of unit length, up on screen being +1, or zero inside the dead zone.
    glm::vec2 axes(glm::vec2 cursorPixels, glm::vec2 screenPixels) const {
        const glm::vec2 fromCentre = cursorPixels - screenPixels * 0.5f;
        const float length = glm::length(fromCentre);
        const float halfSide = 0.5f * glm::min(screenPixels.x, screenPixels.y);
        if (length <= deadZone * halfSide || length == 0.0f) return glm::vec2(0.0f);
        return glm::vec2(fromCentre.x, -fromCentre.y) / length;
    }
};

}  // namespace engine
