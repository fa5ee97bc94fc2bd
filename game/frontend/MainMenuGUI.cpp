#include "game/frontend/MainMenuGUI.h"

#include "engine/core/Log.h"

// Placeholders until the menu's work lands; the header is the contract the scene data builds against.
MainMenuGUI::MainMenuGUI() : buttonSet(6), panelSet(6) {}

void MainMenuGUI::onEnable() {}
void MainMenuGUI::start() {}
void MainMenuGUI::OnEndlessMode() {}
void MainMenuGUI::OnTimedMode() {}
void MainMenuGUI::goToGameplay(const std::string&) {}
void MainMenuGUI::onLeaderboard() {}
void MainMenuGUI::OnShare() {}
void MainMenuGUI::onRateUs() {}
void MainMenuGUI::openRankPanel() {}
void MainMenuGUI::openSkinsPanel() {}
void MainMenuGUI::onSkins() {}
void MainMenuGUI::onRules() {}
void MainMenuGUI::OnClose() {}
void MainMenuGUI::OnSettingsClick() {}
void MainMenuGUI::moreCoinsButtonFunctionality() {}
void MainMenuGUI::moreCoinsButtonFunctionalityAgain() {}
void MainMenuGUI::dailyGiftButtonFunctionality() {}
void MainMenuGUI::dailyGiftButtonFunctionalityAgain() {}
void MainMenuGUI::playerProfButtonFunctionality() {}
void MainMenuGUI::playerProfButtonFunctionalityAgain() {}
void MainMenuGUI::rewardsButtonFunctionality() {}
void MainMenuGUI::rewardsButtonFunctionalityAgain() {}
void MainMenuGUI::selfCloseAdCoinOpener() {}
void MainMenuGUI::aturnOnOff(const engine::Ref<engine::GameObject>&) {}
void MainMenuGUI::buttonClickCoin() {}
void MainMenuGUI::buttonClickAd() {}
void MainMenuGUI::adClickOriginalFunction() { engine::log::info("adClickOriginalFunction: not built yet"); }
void MainMenuGUI::aFreeCoinsButton() {}
void MainMenuGUI::adFreeCoinButton() { engine::log::info("adFreeCoinButton: not built yet"); }
void MainMenuGUI::saveGameDataOnFile() {}
int MainMenuGUI::maxAlgoScore() const { return 0; }
float MainMenuGUI::maxAlgoTime() const { return 0.0f; }
void MainMenuGUI::assignValues() {}
void MainMenuGUI::calculatingTimeDifference() {}
engine::Routine MainMenuGUI::showPanel() { co_return; }
engine::Routine MainMenuGUI::loadingRoutine(std::shared_ptr<engine::AsyncOperation>) { co_return; }
void MainMenuGUI::unlockSkinOnOffer() {}
void MainMenuGUI::showPanelOnly(const engine::Ref<engine::GameObject>&, const engine::Ref<engine::GameObject>&) {}
