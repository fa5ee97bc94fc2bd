#pragma once
// A headless engine at 60 fixed frames per second with a test-built "Home": the main menu with every panel,
// label and link the scene data gives it, the gift calendar, the unlock panel with one locked skin, the tab
// buttons, the loader, and the scene's advertisement manager. A manual clock, the run's records, and a match
// scene that writes down the mode it finds, in a fresh test engine.
#include "tests/support/SettingsFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/CivilTime.h"
#include "engine/services/ManualClock.h"
#include "engine/services/TimeStamp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/food/isCoinButton.h"
#include "game/frontend/LeaderboardList.h"
#include "game/frontend/Lockers.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/RateManager.h"
#include "game/frontend/ReplayButton.h"
#include "game/frontend/coinsUpdate.h"
#include "game/frontend/dailyGiftManagement.h"
#include "game/frontend/rankGUi.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace menu_test {

// 2026-03-10T12:00:00Z.
constexpr std::int64_t kNowSeconds = 1'773'144'000;
constexpr int kSkinOnOffer = 5;
constexpr int kTabs = 3;

// A stamp as the menu writes it: the UTC clock's fields, then the device's offset.
inline std::string stampAt(std::int64_t unixSeconds, int offsetMinutes) {
    return engine::TimeStamp{engine::CivilTime::fromUnixMilliseconds(unixSeconds * 1000), offsetMinutes}.format();
}

// Links into the "Home" built last.
struct Home {
    MainMenuGUI* menu = nullptr;
    dailyGiftManagement* gifts = nullptr;
    engine::Text* giftCoins = nullptr;
    engine::Button* endless = nullptr;
    engine::Button* timed = nullptr;
    engine::Button* coinUnlock = nullptr;
    engine::Button* adUnlock = nullptr;
    engine::Button* skinButton = nullptr;
    engine::GameObject* lockSign = nullptr;
    engine::Slider* bar = nullptr;
    rankGUi* rankClose = nullptr;
    LeaderboardList* leaderboard = nullptr;
    adMobAdsScript* ads = nullptr;
};

class MenuTest : public testing::Test {
protected:
    MenuTest() {
        auto clock = std::make_unique<engine::ManualClock>(kNowSeconds * 1000, 0);
        clock_ = clock.get();
        engine.setClock(std::move(clock));
        // The menu is used as by a player who has finished a match before (the records hold none): the
        // advertising service's pacing of a new player's first match has tests of its own.
        engine.deployment().localAds.interstitialsAfterFirstMatch = false;
        engine.scenes().registerScene(0, "Splash", [](engine::Engine&) {});
        engine.scenes().registerScene(1, "Home", [this](engine::Engine& e) { buildHome(e); });
        engine.scenes().registerScene(2, "GameScene", [this](engine::Engine& e) {
            ++matchLoads;
            modesSeen.push_back(GameSettings::Instance(e).timeMode);
        });
    }
    // A store that has seen its first start: no gift calendar opens by itself.
    void notFirstStart(int daysPassed = 0) {
        coins.oneTimeChecker = true;
        coins.daysPassed = daysPassed;
        coins.savedTime = stampAt(kNowSeconds - 3600, 0);
    }

    // Builds "Home" and runs its first frame.
    void openHome() {
        engine.scenes().switchTo(1);
        engine.step();
    }

    MainMenuGUI& menu() { return *home.menu; }
    engine::ManualClock& clock() { return *clock_; }

    // Runs frames until the check holds (at most `frames`); true when it did.
    template <class Check>
    bool stepUntil(Check check, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (check()) return true;
            engine.step();
        }
        return check();
    }

    int toastCount(const std::string& text) {
        const auto& all = engine.toasts().history();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }

    CoinsManager coins;  // the run's records: before the engine, whose objects point at them
    SkinsGroundManager skins;
    testing_support::TestEngine engine;
    Home home;
    int homeLoads = 0;
    int matchLoads = 0;
    std::vector<bool> modesSeen;

private:
    void buildHome(engine::Engine& e) {
        ++homeLoads;
        Home h;
        auto object = [&](const std::string& name, bool active, engine::GameObject* parent = nullptr) {
            engine::GameObject& o = e.createObject(name, parent ? &parent->transform() : nullptr);
            o.setActive(active);
            return o.ref();
        };
        auto label = [&](const std::string& name, engine::GameObject* parent = nullptr) {
            engine::GameObject& o = e.createObject(name, parent ? &parent->transform() : nullptr);
            return engine::Ref<engine::Text>::to(o.addComponent<engine::Text>());
        };
        auto button = [&](const std::string& name, engine::GameObject* parent) -> engine::Button& {
            return e.createObject(name, parent ? &parent->transform() : nullptr).addComponent<engine::Button>();
        };

        MainMenuGUI& m = e.createObject("MainMenuGUI").addComponent<MainMenuGUI>();
        h.menu = &m;
        m.coinManage = &coins;
        m.skinsGround = &skins;
        m.skinGroundManage = &skins;
        m.mainMenuCanvas = object("mainMenuCanvas", true);
        m.rankPanel = object("rankPanel", false);
        m.skinCollectionCanvas = object("skinCollectionCanvas", false);
        m.settingsCanvas = object("settingsCanvas", false);
        m.tutorialCanvas = object("tutorialCanvas", false);
        m.moreCoins = object("moreCoins", false);
        m.dailyGifts = object("dailyGifts", false);
        m.playerProfile = object("playerProfile", false);
        m.reward = object("reward", false);
        m.skinsPanelNew = object("skinsPanelNew", false);
        m.skinUnlocker = object("skinUnlocker", false);
        m.rankPlayerDummyScore = label("rankPlayerDummyScore", m.rankPanel.get());
        m.deviceName = label("deviceName", m.mainMenuCanvas.get());
        m.deviceNameSettings = label("deviceNameSettings", m.settingsCanvas.get());
        m.coinsMainMenu = label("coinsMainMenu", m.mainMenuCanvas.get());
        m.coinsSkinsMenu = label("coinsSkinsMenu", m.skinsPanelNew.get());
        m.bestSurvivalTime = label("bestSurvivalTime", m.playerProfile.get());
        m.totalPlayTime = label("totalPlayTime", m.playerProfile.get());
        m.kills = label("kills", m.playerProfile.get());
        m.gamesPlayed = label("gamesPlayed", m.playerProfile.get());
        m.bestScore = label("bestScore", m.playerProfile.get());

        // The mode buttons call their handlers as the scene data wires them.
        MainMenuGUI* menuPointer = &m;
        h.endless = &button("endless", m.mainMenuCanvas.get());
        h.endless->onClick.addListener([menuPointer] { menuPointer->OnEndlessMode(); });
        h.timed = &button("timed", m.mainMenuCanvas.get());
        h.timed->onClick.addListener([menuPointer] { menuPointer->OnTimedMode(); });

        // The loader and the black cover (shown by the scene data; the menu hides it on enable).
        m.loaderCanvas = object("loaderCanvas", false);
        engine::GameObject& barObject = *object("progBar", true, m.loaderCanvas.get());
        h.bar = &barObject.addComponent<engine::Slider>();
        m.progBar = barObject.ref();
        m.dummyBlack = object("dummyBlack", true);

        // The gift calendar: only day 1's button starts interactable.
        engine::GameObject& giftsPanel = *m.dailyGifts;
        dailyGiftManagement& g = giftsPanel.addComponent<dailyGiftManagement>();
        h.gifts = &g;
        g.coinManage = &coins;
        for (int d = 0; d < dailyGiftManagement::kDays; ++d) {
            const std::string day = std::to_string(d + 1);
            engine::Button& gift = button("gift" + day, &giftsPanel);
            gift.setInteractable(d == 0);
            g.rewardAll[static_cast<std::size_t>(d)] = engine::Ref<engine::Button>::to(gift);
            g.congrats[static_cast<std::size_t>(d)] = object("congrats" + day, false, &giftsPanel);
            g.congratsRevert[static_cast<std::size_t>(d)] = object("claimed" + day, false, &giftsPanel);
        }
        coinsUpdate& giftLabel = e.createObject("giftCoins", &giftsPanel.transform()).addComponent<coinsUpdate>();
        giftLabel.totalCoinsScript = &coins;
        giftLabel.coinsCountMain = label("giftCoinsText", &giftsPanel);
        h.giftCoins = giftLabel.coinsCountMain.get();
        g.updater = engine::Ref<coinsUpdate>::to(giftLabel);
        m.dailyGiftInstance = engine::Ref<dailyGiftManagement>::to(g);

        // One locked skin in the skin panel, with its lock sign, and the unlock panel's two buttons.
        h.skinButton = &button("skin" + std::to_string(kSkinOnOffer), m.skinsPanelNew.get());
        h.skinButton->setInteractable(false);
        h.lockSign = object("lockSign", true, &h.skinButton->gameObject()).get();
        h.coinUnlock = &button("coinUnlock", m.skinUnlocker.get());
        h.coinUnlock->gameObject().addComponent<isCoinButton>();
        h.coinUnlock->onClick.addListener([menuPointer] { menuPointer->buttonClickCoin(); });
        h.adUnlock = &button("adUnlock", m.skinUnlocker.get());
        h.adUnlock->onClick.addListener([menuPointer] { menuPointer->buttonClickAd(); });

        // The ranking panel's close handler, on an object that wakes with the scene (see rankGUi).
        rankGUi& close = e.createObject("rankClose").addComponent<rankGUi>();
        close.mainMenu = m.mainMenuCanvas;
        close.rankGUI = m.rankPanel;
        h.rankClose = &close;
        // The ranking panel's list: its rows and the line for no run, beside the panel as the scene has it.
        LeaderboardList& list = e.createObject("leaderboardList").addComponent<LeaderboardList>();
        for (int k = 0; k < LeaderboardList::kRows; ++k) {
            engine::GameObject& row = *object("run" + std::to_string(k + 1), false, m.rankPanel.get());
            LeaderboardList::RowWidgets widgets;
            widgets.row = row.ref();
            widgets.band = engine::Ref<engine::Image>::to(row.addComponent<engine::Image>());
            widgets.place = label("place", &row);
            widgets.score = label("score", &row);
            widgets.mode = label("mode", &row);
            widgets.life = label("life", &row);
            widgets.date = label("date", &row);
            widgets.watch = engine::Ref<ReplayButton>::to(row.addComponent<ReplayButton>());
            list.rows.push_back(widgets);
        }
        list.emptyText = label("noRun", m.rankPanel.get());
        list.header = object("columns", true, m.rankPanel.get());
        m.leaderboardList = engine::Ref<LeaderboardList>::to(list);
        h.leaderboard = &list;

        // Tab buttons and their panels; the first tab open.
        for (int i = 0; i < kTabs; ++i) {
            engine::Button& tab = button("tab" + std::to_string(i), m.mainMenuCanvas.get());
            m.buttonSet[static_cast<std::size_t>(i)] = tab.gameObject().ref();
            m.panelSet[static_cast<std::size_t>(i)] = object("tabPanel" + std::to_string(i), i == 0);
        }

        adMobAdsScript& ads = e.createObject("Ads").addComponent<adMobAdsScript>(e.deployment());
        ads.mainMenu = engine::Ref<MainMenuGUI>::to(m);
        ads.records = &coins;
        m.admanager = engine::Ref<adMobAdsScript>::to(ads);
        h.ads = &ads;
        home = h;
    }

    engine::ManualClock* clock_ = nullptr;
};

}  // namespace menu_test
