#pragma once
// Moves the on-screen joystick to where a touch begins, so that it comes to lie under the player's thumb — but
// only for touches that begin inside the control area: this component sits on the control area's widget (its
// RectTransform is the area), and the joystick takes only presses there. A tap on the HUD's buttons, the ranking
// table or the other half of the screen never pulls the joystick away.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class TouchInputManager : public engine::Behaviour {
public:
    // The on-screen joystick (a JoystickWidget's object), below this one.
    engine::Ref<engine::GameObject> joystick;

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void expectLinks(engine::LinkList& links) const override;

    // Whether a screen pixel lies in the control area.
    bool inControlArea(glm::vec2 pixel) const;
};
