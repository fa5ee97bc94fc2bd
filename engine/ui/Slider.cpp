/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and the handle. Pointer
 * and arrow keys both end in setValue(), which clamps, stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range works too: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValue(float value) {
    const float v = clampValue(value);
    if (v == value_) return;
    // Stored before the handlers run, so one that reads value() sees the new value.
    value_ = v;
    updateVisuals();
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
    updateVisuals();
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0.0f;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::setFromPointer(glm::vec2 pixel) {
    if (!isInteractable()) return;
    // The fill's parent is the track the value runs along; without a fill, the slider's own rectangle.
    const RectTransform* track = fillRect ? fillRect->parentRect() : nullptr;
    if (!track) track = gameObject().getComponent<RectTransform>();
    if (!track) return;
    const UiRect r = track->screenRect();
    if (r.width() <= 0.0f) return;
    const float t = std::clamp((pixel.x - r.min.x) / r.width(), 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

bool Slider::move(Direction direction) {
    if (direction != Direction::Left && direction != Direction::Right) return false;
    // The key still counts as used, so the focus does not move.
    if (!isInteractable()) return true;
    const float step = (maxValue - minValue) * keyboardStep;
    setValue(value_ + (direction == Direction::Right ? step : -step));
    return true;
}

}  // namespace engine
