#pragma once
// The main menu's controller in "Home". For now only what the advertisement manager calls is here; the main
// menu's own work completes this class.
#include "engine/core/Behaviour.h"

class MainMenuGUI : public engine::Behaviour {
public:
    // +100 coins (reward index 1 of a rewarded advertisement).
    void adFreeCoinButton();
    // Unlocks the skin on offer (reward index 2).
    void adClickOriginalFunction();
};
