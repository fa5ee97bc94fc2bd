#pragma once
// An on/off control. Its value-changed handlers run only when the state really changes, whether a click or code
// changed it; setting the state it already has does nothing. The checkmark object is shown while it is on.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    // Below this object.
    Ref<GameObject> checkmark;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // For setting up a scene: changes the state (and the checkmark) without running the handlers.
    void setIsOnWithoutNotify(bool on);

    void pointerClick() override;
    void submit() override { pointerClick(); }

private:
    void showCheckmark();
    bool isOn_ = false;
};

}  // namespace engine
