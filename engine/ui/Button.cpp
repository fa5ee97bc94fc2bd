/*
 * Pointer clicks and submits share this one interactable check before handlers run.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
