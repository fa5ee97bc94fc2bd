#pragma once
// An orthographic camera looking straight down the y axis at the x–z plane. Its position is its object's; the
// world shows x to the right and z up the screen. The first active camera in the scene draws the world.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>

namespace engine {

class CameraView;

class Camera : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    Color background = Color::black();

    // What this camera sees on the engine's screen now.
    CameraView view() const;
    // Screen pixels (from the top left) of a world point, and the world point on the ground under a pixel.
    glm::vec2 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(glm::vec2 pixel) const;
};

}  // namespace engine
