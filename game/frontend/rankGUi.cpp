/*
 * Swaps the ranking panel for the main menu by activation; both links must be set.
 */
#include "game/frontend/rankGUi.h"

#include "engine/core/LinkList.h"

void rankGUi::closeCurrentPanel() {
    rankGUI->setActive(false);
    mainMenu->setActive(true);
}

void rankGUi::expectLinks(engine::LinkList& links) const {
    links.expect("mainMenu", mainMenu);
    links.expect("rankGUI", rankGUI);
}
