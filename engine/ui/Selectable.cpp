/*
 * Decides whether a control can be used now and which one state it shows, from its own flags and
 * the UI system's current selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable_ && enabled() && gameObject().activeInHierarchy() && !gameObject().isDestroyed();
}

void Selectable::setTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>::to(graphic); }

Graphic* Selectable::target() const {
    if (targetGraphic_) return targetGraphic_.get();
    return gameObject().getComponent<Graphic>();
}

Selectable::State Selectable::state() const {
    // The first match wins, so a pressed control that is also hovered shows Pressed. Only the
    // control's own flag is tested here, not whether its object is active.
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    if (engine().ui().currentSelected() == &gameObject()) return State::Selected;
    return State::Normal;
}

}  // namespace engine
