#pragma once
// What an orthographic camera looking straight down the y axis sees, and the conversion between world points and
// screen pixels. World x runs to the right of the screen and world z up the screen; pixels count from the top
// left, y downwards. The orthographic size is half the view's height in world units.
#include <glm/glm.hpp>

namespace engine {

class Camera;
struct Screen;

class CameraView {
public:
    CameraView(glm::vec2 centerXZ, float orthographicSize, glm::vec2 screenSize);
    static CameraView of(const Camera& camera, const Screen& screen);

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 screenSize() const { return screenSize_; }

    glm::vec2 worldToScreen(const glm::vec3& world) const {
        return {(world.x - centerXZ_.x) * pixelsPerUnit_ + screenSize_.x * 0.5f,
                screenSize_.y * 0.5f - (world.z - centerXZ_.y) * pixelsPerUnit_};
    }
    // The world point under a pixel, on the horizontal plane at this height.
    glm::vec3 screenToWorld(glm::vec2 pixel, float height = 0.0f) const;
    // A direction on the x–z plane as a screen direction (y downwards), and back.
    glm::vec2 worldDirectionToScreen(const glm::vec3& direction) const { return {direction.x, -direction.z}; }

    // The visible part of the x–z plane: x and z from min to max.
    glm::vec2 visibleMin() const { return centerXZ_ - halfExtent_; }
    glm::vec2 visibleMax() const { return centerXZ_ + halfExtent_; }
    // True when a disc on the x–z plane can be seen at all.
    bool sees(glm::vec2 c, float radius) const {
        const glm::vec2 lo = visibleMin(), hi = visibleMax();
        return c.x + radius >= lo.x && c.x - radius <= hi.x && c.y + radius >= lo.y && c.y - radius <= hi.y;
    }

private:
    glm::vec2 centerXZ_;
    glm::vec2 screenSize_;
    glm::vec2 halfExtent_;
    float pixelsPerUnit_;
};

}  // namespace engine
