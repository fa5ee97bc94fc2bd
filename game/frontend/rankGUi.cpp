#include "game/frontend/rankGUi.h"

#include "engine/core/Log.h"

void rankGUi::closeCurrentPanel() {
    if (!mainMenu || !rankGUI) {
        engine::log::error("rankGUi: {} not linked; the ranking panel stays", mainMenu ? "rankGUI" : "mainMenu");
        return;
    }
    rankGUI->setActive(false);
    mainMenu->setActive(true);
}
