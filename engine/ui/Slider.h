#pragma once
// A value from minValue to maxValue (0 to 1 unless changed), set by dragging along the slider, by the arrow keys
// while it is selected, or from code. The fill rectangle grows from the left to the value, the handle sits at it.
// Value-changed handlers run only when the value really changes. A non-interactable slider is a progress bar.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // How far one arrow key press moves it, as a fraction of the range.
    float keyboardStep = 0.1f;
    // Both below this object.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    float normalizedValue() const;
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // Puts the fill and the handle where the value says (the UI system also does it every frame).
    void updateVisuals();

    void pointerDown(glm::vec2 pixel) override { setFromPointer(pixel); }
    void pointerDrag(glm::vec2 pixel) override { setFromPointer(pixel); }
    bool move(Direction direction) override;

private:
    void setFromPointer(glm::vec2 pixel);
    float clampValue(float v) const;
    float value_ = 0.0f;
};

}  // namespace engine
