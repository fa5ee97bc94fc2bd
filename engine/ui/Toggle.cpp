/*
 * Flips an on/off state and keeps the checkmark in step; both are already up to date when the
 * handlers run, so a handler may read either.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    showCheckmark();
    onValueChanged.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::pointerClick() {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::showCheckmark() {
    if (checkmark && checkmark->activeSelf() != isOn_) checkmark->setActive(isOn_);
}

}  // namespace engine
