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

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_.reset();
    if (!graphic) return;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (&t->gameObject() == &graphic->gameObject()) {
            if (t != &transform()) {
                log::error("control \"{}\": a target graphic above it is not allowed; its own one is used",
                           gameObject().name());
            }
            return;
        }
    }
    targetGraphic_ = Ref<Graphic>::to(graphic);
}

Graphic* Selectable::target() const {
    if (targetGraphic_) return targetGraphic_.get();
    return gameObject().getComponent<Graphic>();
}

Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    if (engine().ui().currentSelected() == &gameObject()) return State::Selected;
    return State::Normal;
}

}  // namespace engine
