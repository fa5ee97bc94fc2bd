#pragma once
// A logging aid for the scene data: tells which control was pressed, by the name of its parent.
#include "engine/core/Behaviour.h"

class Lockers : public engine::Behaviour {
public:
    // Logs "called", then the name of the parent of the selected control.
    void lockerbutton();
};
