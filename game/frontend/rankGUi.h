#pragma once
// The close button of the ranking panel: back to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class rankGUi : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> rankGUI;

    // Hides rankGUI and shows mainMenu.
    void closeCurrentPanel();
    void expectLinks(engine::LinkList& links) const override;
};
