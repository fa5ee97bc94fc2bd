/*
 * Derives one scale from the screen height and the orthographic size and uses it on both axes, so
 * the visible width follows the screen's shape.
 */
#include "engine/render/CameraView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

CameraView::CameraView(glm::vec2 centerXZ, float orthographicSize, glm::vec2 screenSize)
    : centerXZ_(centerXZ), screenSize_(glm::max(screenSize, glm::vec2(1.0f))) {
    // The lower limits on size and screen keep the scale finite and above zero. A 1920 by 1080
    // screen with size 5 gives 108 pixels per unit and half extents of about 8.89 by 5.
    const float halfHeight = std::max(orthographicSize, 1e-4f);
    pixelsPerUnit_ = screenSize_.y / (2.0f * halfHeight);
    halfExtent_ = {screenSize_.x / (2.0f * pixelsPerUnit_), halfHeight};
}

CameraView CameraView::of(const Camera& camera, const Screen& screen) {
    const glm::vec3 p = camera.transform().position();
    return CameraView({p.x, p.z}, camera.orthographicSize, screen.size());
}

glm::vec3 CameraView::screenToWorld(glm::vec2 pixel, float height) const {
    return {(pixel.x - screenSize_.x * 0.5f) / pixelsPerUnit_ + centerXZ_.x, height,
            (screenSize_.y * 0.5f - pixel.y) / pixelsPerUnit_ + centerXZ_.y};
}

}  // namespace engine
