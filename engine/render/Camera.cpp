/*
 * Builds a new view from the camera and the engine's screen for each conversion, so no result
 * outlives a change to either.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraView.h"

namespace engine {

CameraView Camera::view() const { return CameraView::of(*this, engine().screen()); }

glm::vec2 Camera::worldToScreenPoint(const glm::vec3& world) const { return view().worldToScreen(world); }

glm::vec3 Camera::screenToWorldPoint(glm::vec2 pixel) const { return view().screenToWorld(pixel); }

}  // namespace engine
