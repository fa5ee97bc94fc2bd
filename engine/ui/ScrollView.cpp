/*
 * Scrolls by shifting the content's anchoredPosition inside the viewport. Dragging, gliding,
 * revealing and setting a normalized position all work out a shift in canvas units and hand it to
 * scrollBy(), which clamps it with limits() and converts it to the content's parent frame. drag()
 * builds up the velocity that tick() spends once the drag has ended.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollView::viewportRect() const {
    if (viewport) return viewport.get();
    return gameObject().getComponent<RectTransform>();
}

void ScrollView::limits(glm::vec2& lo, glm::vec2& hi) const {
    lo = hi = glm::vec2(0.0f);
    const RectTransform* view = viewportRect();
    if (!content || !view) return;
    const UiRect c = content->canvasRect(), v = view->canvasRect();
    if (horizontal && c.width() > v.width()) {
        // The lowest shift lines up the right edges, the highest the left edges: a view of 0 to
        // 100 over content of -50 to 250 allows -150 to 50.
        lo.x = v.max.x - c.max.x;
        hi.x = v.min.x - c.min.x;
    }
    if (vertical && c.height() > v.height()) {
        lo.y = v.max.y - c.max.y;
        hi.y = v.min.y - c.min.y;
    }
    // A content that was placed past an edge may always move back toward it.
    lo = glm::min(lo, glm::vec2(0.0f));
    // Zero stays in the range, so lo never exceeds hi and content past an edge is not pushed
    // further: content from 20 to 320 over that view has hi -20, raised to 0.
    hi = glm::max(hi, glm::vec2(0.0f));
}

void ScrollView::scrollBy(glm::vec2 delta) {
    if (!content) return;
    glm::vec2 lo, hi;
    limits(lo, hi);
    const glm::vec2 d = glm::clamp(delta, lo, hi);
    if (d == glm::vec2(0.0f)) return;
    // Canvas units to the content's parent frame (a scaled parent moves its children further).
    const glm::vec2 parentScale = content->parentRect() ? content->parentRect()->toCanvas().scale : glm::vec2(1.0f);
    // Under a parent scaled by 2, a shift of 10 canvas units changes the position by 5. The floor
    // avoids dividing by a zero scale.
    content->anchoredPosition += d / glm::max(glm::abs(parentScale), glm::vec2(1e-6f));
}

glm::vec2 ScrollView::normalizedPosition() const {
    const RectTransform* view = viewportRect();
    if (!content || !view) return {0.0f, 1.0f};
    const UiRect c = content->canvasRect(), v = view->canvasRect();
    glm::vec2 out{0.0f, 1.0f};
    // Content from -50 to 250 in a view of 0 to 100 gives 50 / 200 = 0.25; an axis that fits keeps
    // its default.
    if (c.width() > v.width()) out.x = std::clamp((v.min.x - c.min.x) / (c.width() - v.width()), 0.0f, 1.0f);
    if (c.height() > v.height()) out.y = std::clamp(1.0f - (c.max.y - v.max.y) / (c.height() - v.height()), 0.0f, 1.0f);
    return out;
}

void ScrollView::setNormalizedPosition(glm::vec2 position) {
    const RectTransform* view = viewportRect();
    if (!content || !view) return;
    const UiRect c = content->canvasRect(), v = view->canvasRect();
    glm::vec2 delta{0.0f};
    if (horizontal && c.width() > v.width()) {
        const float wantedMinX = v.min.x - std::clamp(position.x, 0.0f, 1.0f) * (c.width() - v.width());
        delta.x = wantedMinX - c.min.x;
    }
    if (vertical && c.height() > v.height()) {
        const float wantedMaxY = v.max.y + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * (c.height() - v.height());
        delta.y = wantedMaxY - c.max.y;
    }
    scrollBy(delta);
}

void ScrollView::reveal(const UiRect& r) {
    const RectTransform* view = viewportRect();
    if (!view) return;
    const UiRect v = view->canvasRect();
    glm::vec2 delta{0.0f};
    // Moving the content by +d moves the rectangle by +d too.
    if (r.min.x < v.min.x) delta.x = v.min.x - r.min.x;
    else if (r.max.x > v.max.x) delta.x = v.max.x - r.max.x;
    // A rectangle sticking out at both ends gets its top lined up, as the top is tested first.
    if (r.max.y > v.max.y) delta.y = v.max.y - r.max.y;
    else if (r.min.y < v.min.y) delta.y = v.min.y - r.min.y;
    // A glide left running would carry the revealed rectangle away again.
    stopMovement();
    scrollBy(delta);
}

void ScrollView::drag(glm::vec2 delta, float dt) {
    scrollBy(delta);
    if (dt > 0.0f) {
        // A smoothed speed, so the glide after letting go follows the last moments of the drag.
        const glm::vec2 v = delta / dt;
        // At a steady 400 units a second from rest, the kept speed goes 200, 300, 350.
        velocity_ = glm::mix(velocity_, v, 0.5f);
    }
}

void ScrollView::tick(float dt) {
    if (dragging_ || !inertia || dt <= 0.0f) return;
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 before = content ? content->anchoredPosition : glm::vec2(0.0f);
    scrollBy(velocity_ * dt);
    // The power makes the slowdown independent of frame rate: two steps of half a second keep the
    // same share as one of a second.
    velocity_ *= std::pow(decelerationRate, dt);
    // Stopped by an edge: no more gliding along that axis.
    if (content) {
        const glm::vec2 moved = content->anchoredPosition - before;
        if (moved.x == 0.0f) velocity_.x = 0.0f;
        if (moved.y == 0.0f) velocity_.y = 0.0f;
    }
}

}  // namespace engine
