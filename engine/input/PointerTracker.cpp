/*
 * Turns SDL mouse and touch events into presses, moves and releases in renderer pixels, and keeps
 * the pointer state that a frame samples. translate() scales the position, while press() and
 * release() keep the list of pointers down and choose the primary one, the only one whose press
 * reaches Input. Many events may come between two calls of sample(), which writes the latest
 * position and ends the tap.
 */
#include "engine/input/PointerTracker.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include <algorithm>

namespace engine {

void PointerTracker::setScreen(glm::vec2 windowSize, glm::vec2 pixelSize) {
    // A window size of zero would spoil the division below, so the last good sizes stay in use.
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f || pixelSize.x <= 0.0f || pixelSize.y <= 0.0f) return;
    pixelSize_ = pixelSize;
    scale_ = pixelSize / windowSize;
}

bool PointerTracker::isDown(PointerId id) const {
    return std::any_of(down_.begin(), down_.end(), [id](const Down& d) { return d.id == id; });
}

PointerEvent PointerTracker::press(PointerId id, glm::vec2 position) {
    if (!isDown(id)) down_.push_back({id, position});
    if (!primary_) {
        primary_ = id;
        // Outlives the release until sample() reads it, so a press and release between two samples
        // still counts.
        primaryTapped_ = true;
    }
    if (primary_ == id) primaryPosition_ = position;
    return {PointerEvent::Kind::Press, id, position};
}

PointerEvent PointerTracker::release(PointerId id, glm::vec2 position) {
    std::erase_if(down_, [id](const Down& d) { return d.id == id; });
    // No finger still down takes over: with fingers 1 and 2 down, lifting 1 leaves no primary
    // until the next press.
    if (primary_ == id) {
        primary_.reset();
        primaryPosition_ = position;
    }
    return {PointerEvent::Kind::Release, id, position};
}

std::optional<PointerEvent> PointerTracker::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            const glm::vec2 p = toPixels(float(event.motion.x), float(event.motion.y));
            mousePosition_ = p;
            if (primary_ == kMousePointer) primaryPosition_ = p;
            for (Down& d : down_) {
                if (d.id == kMousePointer) d.position = p;
            }
            return PointerEvent{PointerEvent::Kind::Move, kMousePointer, p};
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const glm::vec2 p = toPixels(float(event.button.x), float(event.button.y));
            mousePosition_ = p;
            return event.type == SDL_MOUSEBUTTONDOWN ? press(kMousePointer, p) : release(kMousePointer, p);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const PointerId id = event.tfinger.fingerId;
            // Finger positions are shares of the window, so they take the full pixel size and not
            // scale_: 0.5 of 1920 is pixel 960.
            const glm::vec2 p = glm::vec2(event.tfinger.x, event.tfinger.y) * pixelSize_;
            if (event.type == SDL_FINGERDOWN) return press(id, p);
            if (event.type == SDL_FINGERUP) return release(id, p);
            // A finger let go by releaseAll() may still move: its moves are dropped until it
            // presses again, while the mouse reports moves without a press too.
            if (!isDown(id)) return std::nullopt;
            for (Down& d : down_) {
                if (d.id == id) d.position = p;
            }
            if (primary_ == id) primaryPosition_ = p;
            return PointerEvent{PointerEvent::Kind::Move, id, p};
        }
        default: return std::nullopt;
    }
}

std::vector<PointerId> PointerTracker::releaseAll() {
    std::vector<PointerId> released;
    for (const Down& d : down_) released.push_back(d.id);
    down_.clear();
    primary_.reset();
    return released;
}

void PointerTracker::sample(Input& input) {
    // Without a press the pointer is where the mouse hovers, so the UI can show hover and the game can aim.
    glm::vec2 position = primary_ ? primaryPosition_ : mousePosition_.value_or(primaryPosition_);
    input.setPointer(primary_.has_value() || primaryTapped_, position);
    primaryTapped_ = false;
}

}  // namespace engine
