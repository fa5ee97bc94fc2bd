#pragma once
// A control that runs its click handlers when pressed and released on it (or submitted with Enter / A).
// While pressed it darkens and, when pressedSprite is set, its image shows that picture instead.
// A button marked as the cancel button is clicked by Escape (or a controller's B) when it is the topmost one.
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    const Sprite* pressedSprite = nullptr;
    bool cancel = false;

    // Runs the click handlers if the button can be used now; false (and nothing happens) otherwise.
    bool click();

    void pointerClick() override { click(); }
    void submit() override { click(); }
};

}  // namespace engine
