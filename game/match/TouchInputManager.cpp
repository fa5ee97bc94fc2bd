/*
 * Lets a touch inside this object's rectangle place the joystick. While enabled, the widget holds
 * a callback that asks inControlArea about a pixel, and update applies the same test before moving
 * the joystick to a new press. onDisable takes the callback away again.
 */
#include "game/match/TouchInputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/input/JoystickWidget.h"
#include "engine/ui/RectTransform.h"

void TouchInputManager::onEnable() {
    engine::JoystickWidget* widget = joystick->getComponent<engine::JoystickWidget>();
    if (!widget) return;
    // The widget takes presses as they come, between frames: it asks this area first. Held weakly, since the
    // joystick lives below this object.
    const auto self = engine::Ref<TouchInputManager>::to(*this);
    widget->floatingArea = [self](glm::vec2 pixel) {
        bool inside = false;
        if (self) inside = self->inControlArea(pixel);
        return inside;
    };
}

void TouchInputManager::onDisable() {
    if (auto* widget = joystick->getComponent<engine::JoystickWidget>()) {
        widget->floatingArea = nullptr;
    }
}

void TouchInputManager::update() {
    const engine::Input& input = engine().input();
    // Acts only on the frame a press begins, so a drag that enters the area later does not move
    // the joystick.
    if (!input.pointerDownThisFrame()) return;
    const glm::vec2 at = input.pointerPosition();
    if (!inControlArea(at)) return;
    joystick->transform().setPosition({at.x, at.y, 0.0f});
}

void TouchInputManager::expectLinks(engine::LinkList& links) const { links.expect("joystick", joystick); }

// Without a RectTransform on this object no pixel counts as inside.
bool TouchInputManager::inControlArea(glm::vec2 pixel) const {
    const engine::RectTransform* area = gameObject().getComponent<engine::RectTransform>();
    return area && area->screenRect().contains(pixel);
}
