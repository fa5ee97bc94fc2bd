#include "game/match/ScreenPin.h"

#include "engine/core/GameObject.h"
#include "engine/input/JoystickWidget.h"
#include "engine/ui/RectTransform.h"

void ScreenPin::pin() {
    if (const auto* joystick = gameObject().getComponent<engine::JoystickWidget>(); joystick && joystick->pressed()) {
        return;
    }
    const engine::RectTransform* rect = gameObject().getComponent<engine::RectTransform>();
    if (!rect || !rect->canvas()) return;
    const glm::vec2 centre = rect->screenRect().center();
    transform().setPosition({centre.x, centre.y, transform().position().z});
}
