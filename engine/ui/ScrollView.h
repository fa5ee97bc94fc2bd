#pragma once
// A viewport that shows part of a larger content rectangle and lets it be moved: by dragging anywhere on it (a
// drag that starts on a button inside scrolls instead of clicking), by the mouse wheel over it, and by the keyboard
// focus moving onto a control that is out of view. The content never leaves the viewport's edges; content no
// larger than the viewport along an axis does not move along it, nor does an axis whose flag is off.
// Everything under the viewport is clipped to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine {

class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    // Empty: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Layout units one wheel notch moves.
    float scrollSensitivity = 80.0f;
    // After a drag the content glides on and slows down; the share of speed kept per second.
    bool inertia = true;
    float decelerationRate = 0.135f;

    RectTransform* viewportRect() const;
    // 0 to 1 on each axis: x 0 shows the left end, y 1 shows the top (as far as the content can move).
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    // Moves the content by this many layout units (y up), as far as the edges allow.
    void scrollBy(glm::vec2 delta);
    // Scrolls just enough that this rectangle (on the canvas) is inside the viewport.
    void reveal(const UiRect& canvasRect);
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    glm::vec2 velocity() const { return velocity_; }

    // --- called by the UI system ---
    void drag(glm::vec2 delta, float dt);
    void endDrag() { dragging_ = false; }
    void beginDrag() {
        dragging_ = true;
        velocity_ = glm::vec2(0.0f);
    }
    void tick(float dt);

private:
    // How far the content may move along each axis from where it is now (min, max of the shift).
    void limits(glm::vec2& lo, glm::vec2& hi) const;
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

}  // namespace engine
