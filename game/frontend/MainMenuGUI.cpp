#include "game/frontend/MainMenuGUI.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/GameServices.h"
#include "engine/services/Platform.h"
#include "engine/services/TimeStamp.h"
#include "engine/ui/Button.h"
#include "game/food/isCoinButton.h"
#include "game/frontend/LeaderboardList.h"
#include "game/frontend/MenuText.h"
#include "game/frontend/dailyGiftManagement.h"
#include "game/loading/LoaderProgress.h"
#include "game/match/PhotonGameManager.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/progress/saveLoadSystem.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

}  // namespace

MainMenuGUI::MainMenuGUI() : buttonSet(6), panelSet(6) {}

void MainMenuGUI::onEnable() {
    saveGameDataOnFile();
    dummyBlack->setActive(false);
}

void MainMenuGUI::onApplicationQuit() { saveGameDataOnFile(); }

void MainMenuGUI::start() {
    coinManage->gameOverCoins = 0;
    coinManage->gameOverScore = 0;
    // The skin a new player wears is his from the first start on, never for sale (stores from before this rule
    // get the flag at their next opening of the menu).
    if (!skinsGround->UnlockedSkins.empty()) skinsGround->UnlockedSkins[0] = true;
    if (!coinManage->oneTimeChecker) {
        coinManage->savedTime = currentStamp(engine().clock().now());
        // "First start done" is kept only together with the welcome gift: a game closed before the gift comes
        // runs the first start again next time.
        if (coinManage->daysPassed == 0) {
            startRoutine(showPanel());
        } else {
            coinManage->oneTimeChecker = true;
        }
    }
    calculatingTimeDifference();
    const std::string device = engine().platform().deviceName();
    deviceName->text = device;
    deviceNameSettings->text = device;
}

std::string MainMenuGUI::currentStamp(const engine::UtcTime& now) const {
    // The UTC clock's fields, followed by the device's offset: the form the store has always held. The offset is
    // a note of where the device was, not part of the instant (see calculatingTimeDifference).
    return engine::TimeStamp{now.calendar, engine().clock().utcOffsetMinutes()}.format();
}

void MainMenuGUI::calculatingTimeDifference() {
    const engine::UtcTime now = engine().clock().now();
    const std::string nowText = currentStamp(now);
    const engine::TimeStampParseResult saved = engine::TimeStamp::parse(coinManage->savedTime);
    if (!saved.ok()) {
        // Only a store altered from outside gets here: the day starts again now, and no day is given or taken.
        engine::log::error("MainMenuGUI: the saved time \"{}\" is no time stamp ({}); a new gift day starts now",
                           coinManage->savedTime, saved.error);
        coinManage->savedTime = nowText;
        return;
    }
    // The stamp's fields are UTC (currentStamp), so they are read as UTC and its offset is left aside: a device
    // east or west of UTC, or one that changed zones since, gets its day after exactly the real time that passed.
    // Whole seconds on both sides, as the stamp keeps no milliseconds.
    const std::int64_t savedSeconds = saved.value->fields.toUnixMilliseconds() / 1000;
    const std::int64_t elapsed = now.unixSeconds - savedSeconds;
    if (elapsed < -kSecondsPerDay) {
        // A stamp this far ahead was written while the clock was wrong; kept, it would hold the next gift back
        // until that date. The day starts again now: no day is given for it and none is taken.
        engine::log::error(
            "MainMenuGUI: the saved time \"{}\" is {} ahead of the clock; taken as a clock error, "
            "a new gift day starts now",
            coinManage->savedTime, MenuText::duration(-elapsed));
        coinManage->savedTime = nowText;
        return;
    }
    if (elapsed > kSecondsPerDay) {
        coinManage->savedTime = nowText;
        coinManage->daysPassed += 1;
    }
    engine::log::info("{}", coinManage->savedTime);
    engine::log::info(" {}", nowText);
    engine::log::info(" {}", MenuText::duration(elapsed));
}

engine::Routine MainMenuGUI::showPanel() {
    co_await engine::seconds(2.0);
    dailyGiftButtonFunctionality();
    dailyGiftInstance->day1On();
    coinManage->oneTimeChecker = true;
    // The gift, the day it was paid for and the end of the first start are stored together, at once.
    saveGameDataOnFile();
}

void MainMenuGUI::OnEndlessMode() { startMatch(false); }

void MainMenuGUI::OnTimedMode() { startMatch(true); }

void MainMenuGUI::startMatch(bool timed) {
    // A second press while the first match loads would change the mode under it.
    if (isLoading()) {
        engine::log::info("MainMenuGUI: a match is already loading; the press is ignored");
        return;
    }
    // The records go to the store before the match: a game closed or lost during it keeps what was bought and
    // chosen here.
    saveGameDataOnFile();
    goToGameplay("GameScene");
    // The load has only started: the match scene is built long after this, and reads the mode then.
    GameSettings::Instance(engine()).timeMode = timed;
}

void MainMenuGUI::goToGameplay(const std::string& sceneName) {
    if (isLoading()) {
        engine::log::info("MainMenuGUI: a scene is already loading; \"{}\" is not loaded", sceneName);
        return;
    }
    dummyBlack->setActive(true);
    loaderCanvas->setActive(true);
    std::shared_ptr<engine::AsyncOperation> operation = engine().scenes().loadSceneAsync(sceneName);
    if (!operation) {
        // The scene manager said which scene it does not know; the menu must stay usable.
        if (dummyBlack) dummyBlack->setActive(false);
        if (loaderCanvas) loaderCanvas->setActive(false);
        return;
    }
    operation->allowSceneActivation = false;
    loading_ = operation;
    if (!isActiveAndEnabled()) {
        // Without its routine the load would never activate: let it go ahead at once.
        engine::log::error("MainMenuGUI: the loader cannot run on an inactive main menu; loading at once");
        operation->allowSceneActivation = true;
        return;
    }
    startRoutine(LoaderProgress::follow(std::move(operation), progBar, loaderCanvas));
}

void MainMenuGUI::onLeaderboard() {
    engine::GameServices& services = engine().gameServices();
    if (services.isAuthenticated()) return;
    // The answer may come after the menu is gone: the handler holds nothing of it.
    services.authenticate([](bool success) {
        if (success) {
            engine::log::info("Login Sucess");
        } else {
            engine::log::error("Login failed");
        }
    });
}

void MainMenuGUI::OnShare() { engine().platform().openUrl(engine().deployment().developerStorePage); }

void MainMenuGUI::onRateUs() { engine().platform().openUrl(engine().deployment().gameStorePage); }

void MainMenuGUI::openLeaderboard() {
    onLeaderboard();
    openRankPanel();
}

void MainMenuGUI::openRankPanel() {
    switchPanels(mainMenuCanvas, rankPanel);
    // The local leaderboard's figures, never made-up ones.
    const std::vector<engine::LeaderboardRun> runs = engine().gameServices().topRuns(LeaderboardList::kRows);
    rankPlayerDummyScore->text = runs.empty() ? "-" : std::to_string(runs.front().score);
    leaderboardList->show(runs);
}

void MainMenuGUI::openSkinsPanel() {
    switchPanels(mainMenuCanvas, skinsPanelNew);
    coinsSkinsMenu->text = std::to_string(coinManage->persistantCoins);
}

void MainMenuGUI::onSkins() { switchPanels(mainMenuCanvas, skinCollectionCanvas); }
void MainMenuGUI::onRules() { switchPanels(mainMenuCanvas, tutorialCanvas); }
void MainMenuGUI::OnClose() { switchPanels(tutorialCanvas, mainMenuCanvas); }
void MainMenuGUI::OnSettingsClick() { switchPanels(mainMenuCanvas, settingsCanvas); }
void MainMenuGUI::moreCoinsButtonFunctionality() { switchPanels(mainMenuCanvas, moreCoins); }
void MainMenuGUI::moreCoinsButtonFunctionalityAgain() { switchPanels(moreCoins, mainMenuCanvas); }
void MainMenuGUI::dailyGiftButtonFunctionality() { switchPanels(mainMenuCanvas, dailyGifts); }
void MainMenuGUI::dailyGiftButtonFunctionalityAgain() { switchPanels(dailyGifts, mainMenuCanvas); }

void MainMenuGUI::playerProfButtonFunctionality() {
    // The lists hold this run's matches only (they are not stored): a stored best from an earlier run stays
    // until this run beats it.
    coinManage->bestScore = std::max(coinManage->bestScore, maxAlgoScore());
    coinManage->bestSurvivaltime = std::max(coinManage->bestSurvivaltime, maxAlgoTime());
    assignValues();
    switchPanels(mainMenuCanvas, playerProfile);
}

void MainMenuGUI::playerProfButtonFunctionalityAgain() { switchPanels(playerProfile, mainMenuCanvas); }
void MainMenuGUI::rewardsButtonFunctionality() { switchPanels(mainMenuCanvas, reward); }
void MainMenuGUI::rewardsButtonFunctionalityAgain() { switchPanels(reward, mainMenuCanvas); }
void MainMenuGUI::selfCloseAdCoinOpener() { skinUnlocker->setActive(false); }

void MainMenuGUI::aturnOnOff(const engine::Ref<engine::GameObject>& panel) {
    // Empty slots are slots the scene data did not use.
    for (const engine::Ref<engine::GameObject>& button : buttonSet) {
        if (button) button->setActive(true);
    }
    if (engine::GameObject* pressed = engine().ui().currentSelected()) {
        pressed->setActive(false);
    } else {
        engine::log::error("MainMenuGUI: aturnOnOff without a selected tab button; every tab button stays shown");
    }
    if (panelSet.size() < buttonSet.size()) {
        engine::log::error("MainMenuGUI: {} tab buttons but only {} tab panels", buttonSet.size(), panelSet.size());
    }
    const std::size_t tabs = std::min(buttonSet.size(), panelSet.size());
    for (std::size_t i = 0; i < tabs; ++i) {
        if (panelSet[i]) panelSet[i]->setActive(false);
    }
    panel->setActive(true);
}

void MainMenuGUI::buttonClickCoin() {
    // Only the coin-unlock button pays with coins; any other control calling this does nothing.
    const engine::GameObject* pressed = engine().ui().currentSelected();
    if (!pressed || !pressed->getComponent<isCoinButton>()) return;
    if (coinManage->persistantCoins < kUnlockPrice) {
        engine().toasts().show("Not Enough Coins", kToastSeconds);
        return;
    }
    // Checked before the coins are taken: a purchase that cannot unlock anything must not cost anything.
    if (!skinOnOfferIsValid()) return;
    engine().toasts().show("-1000", kToastSeconds);
    coinManage->persistantCoins -= kUnlockPrice;
    coinsMainMenu->text = std::to_string(coinManage->persistantCoins);
    unlockSkinOnOffer();
}

void MainMenuGUI::buttonClickAd() { admanager->showRewarded(kUnlockReward); }

void MainMenuGUI::adClickOriginalFunction() { unlockSkinOnOffer(); }

void MainMenuGUI::aFreeCoinsButton() {
    if (!adMobAdsScript::instance) {
        engine::log::error("MainMenuGUI: no advertisement manager in the scene; no free coins");
        return;
    }
    adMobAdsScript::instance->showRewarded(kFreeCoinsReward);
}

void MainMenuGUI::adFreeCoinButton() {
    switchPanels(moreCoins, mainMenuCanvas);
    coinManage->persistantCoins += kFreeCoins;
    coinsMainMenu->text = std::to_string(coinManage->persistantCoins);
    engine().toasts().show("+100", kToastSeconds, kYellow);
}

void MainMenuGUI::saveGameDataOnFile() {
    saveLoadSystem::setData(engine().preferences(), *coinManage, *skinGroundManage);
}

int MainMenuGUI::maxAlgoScore() const {
    const std::vector<int>& list = coinManage->ScoreLevel;
    if (list.empty()) return 0;
    int best = list.front();
    for (const int entry : list) {
        if (entry > best) best = entry;
    }
    return best;
}

float MainMenuGUI::maxAlgoTime() const {
    const std::vector<float>& list = coinManage->SurvivaltimeLevel;
    if (list.empty()) return 0.0f;
    float best = list.front();
    for (const float entry : list) {
        if (entry > best) best = entry;
    }
    return best;
}

void MainMenuGUI::assignValues() {
    // The best match's final length, as the HUD, the game over and the leaderboard count it (the record keeps
    // the points gained over the start); "-" until a match has been recorded.
    bestSurvivalTime->text = MenuText::seconds(coinManage->bestSurvivaltime);
    totalPlayTime->text = MenuText::seconds(coinManage->totalPlayTime);
    kills->text = std::to_string(coinManage->totalKills);
    gamesPlayed->text = std::to_string(coinManage->totalGamesPlayed);
    const bool anyBest = coinManage->bestScore > 0 || !coinManage->ScoreLevel.empty();
    bestScore->text = anyBest ? std::to_string(coinManage->bestScore + PhotonGameManager::kStartingScore) : "-";
}

bool MainMenuGUI::skinOnOfferIsValid() const {
    const int skin = skinsGround->currentE;
    if (skin < 0 || skin >= static_cast<int>(skinsGround->UnlockedSkins.size())) {
        engine::log::error("MainMenuGUI: skin {} on offer is not a lockable skin; nothing unlocked", skin);
        return false;
    }
    return true;
}

void MainMenuGUI::unlockSkinOnOffer() {
    if (!skinOnOfferIsValid()) return;
    skinUnlocker->setActive(false);
    if (const engine::Ref<engine::GameObject>& lockSign = skinsGround->temp) {
        engine::Transform* parent = lockSign->transform().parent();
        if (engine::Button* button = parent ? parent->gameObject().getComponent<engine::Button>() : nullptr) {
            button->setInteractable(true);
        } else {
            engine::log::error("MainMenuGUI: the lock sign \"{}\" is not on a skin button", lockSign->name());
        }
        lockSign->setActive(false);
    } else {
        engine::log::error("MainMenuGUI: no lock sign on offer; the skin is unlocked but its button stays as it is");
    }
    skinsGround->UnlockedSkins[static_cast<std::size_t>(skinsGround->currentE)] = true;
}

void MainMenuGUI::showPanelOnly(const engine::Ref<engine::GameObject>& hide,
                                const engine::Ref<engine::GameObject>& show) {
    switchPanels(hide, show);
}

void MainMenuGUI::switchPanels(const engine::Ref<engine::GameObject>& hide,
                               const engine::Ref<engine::GameObject>& show) {
    hide->setActive(false);
    show->setActive(true);
}

void MainMenuGUI::expectLinks(engine::LinkList& links) const {
    links.expect("mainMenuCanvas", mainMenuCanvas);
    links.expect("rankPanel", rankPanel);
    links.expect("skinCollectionCanvas", skinCollectionCanvas);
    links.expect("settingsCanvas", settingsCanvas);
    links.expect("tutorialCanvas", tutorialCanvas);
    links.expect("moreCoins", moreCoins);
    links.expect("dailyGifts", dailyGifts);
    links.expect("playerProfile", playerProfile);
    links.expect("reward", reward);
    links.expect("skinsPanelNew", skinsPanelNew);
    links.expect("skinUnlocker", skinUnlocker);
    links.expect("loaderCanvas", loaderCanvas);
    links.expect("progBar", progBar);
    links.expect("dummyBlack", dummyBlack);
    links.expect("rankPlayerDummyScore", rankPlayerDummyScore);
    links.expect("deviceName", deviceName);
    links.expect("deviceNameSettings", deviceNameSettings);
    links.expect("coinsMainMenu", coinsMainMenu);
    links.expect("coinsSkinsMenu", coinsSkinsMenu);
    links.expect("bestSurvivalTime", bestSurvivalTime);
    links.expect("totalPlayTime", totalPlayTime);
    links.expect("kills", kills);
    links.expect("gamesPlayed", gamesPlayed);
    links.expect("bestScore", bestScore);
    links.expect("leaderboardList", leaderboardList);
    links.expect("dailyGiftInstance", dailyGiftInstance);
    links.expect("admanager", admanager);
    links.expect("coinManage", coinManage);
    links.expect("skinsGround", skinsGround);
    links.expect("skinGroundManage", skinGroundManage);
    links.expectEach("buttonSet", buttonSet);
    links.expectEach("panelSet", panelSet);
}
