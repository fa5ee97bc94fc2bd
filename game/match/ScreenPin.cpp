#include "game/match/ScreenPin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/JoystickWidget.h"
#include "engine/input/SprintButtonWidget.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void ScreenPin::pin() {
    if (const auto* joystick = gameObject().getComponent<engine::JoystickWidget>(); joystick && joystick->pressed()) {
        return;
    }
    const engine::RectTransform* rect = gameObject().getComponent<engine::RectTransform>();
    if (!rect || !rect->canvas()) return;
    glm::vec2 centre = rect->screenRect().center();
    // The control's size is in window pixels, its place in the layout's scaled units: near the corner of a small
    // screen (a phone held upright) it would reach past the edges. It comes inward until the whole of it shows.
    float reach = 0.0f;
    if (const auto* joystick = gameObject().getComponent<engine::JoystickWidget>()) {
        reach = joystick->radius * engine::JoystickWidget::kRingScale;
    } else if (const auto* sprint = gameObject().getComponent<engine::SprintButtonWidget>()) {
        reach = sprint->radius;
    }
    const glm::vec2 screen = engine().screen().size();
    for (int axis = 0; axis < 2; ++axis) {
        if (2.0f * reach <= screen[axis]) centre[axis] = std::clamp(centre[axis], reach, screen[axis] - reach);
    }
    transform().setPosition({centre.x, centre.y, transform().position().z});
}
