#include "game/frontend/MainMenuGUI.h"

#include "engine/core/Log.h"

// To be completed by the main menu's work.
void MainMenuGUI::adFreeCoinButton() { engine::log::info("adFreeCoinButton: not built yet"); }

void MainMenuGUI::adClickOriginalFunction() { engine::log::info("adClickOriginalFunction: not built yet"); }
