#pragma once
// The close button of the ranking panel: back to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The links are cut on removal (Refs share ownership). A component that never woke up gets no removal hook, so
// this one belongs on an object that is active when the scene is built, or outside the panels it links to.
class rankGUi : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> rankGUI;

    void onDestroy() override {
        mainMenu.reset();
        rankGUI.reset();
    }

    // Hides rankGUI and shows mainMenu; when either is missing, one error line and nothing changes.
    void closeCurrentPanel();
};
