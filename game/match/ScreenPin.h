#pragma once
// Keeps an on-screen control whose position is in screen pixels (the joystick, the sprint button) at the centre
// of its own widget rectangle, so the layout decides where it rests at any window size. A joystick that is held
// is left where the touch put it and comes back to rest when let go. At rest the whole control stays on the screen.
#include "engine/core/Behaviour.h"

class ScreenPin : public engine::Behaviour {
public:
    void start() override { pin(); }
    void lateUpdate() override { pin(); }

private:
    void pin();
};
