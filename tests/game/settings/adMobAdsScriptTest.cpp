#include "tests/support/SettingsFixture.h"

#include "engine/services/LocalAdvertisingService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/MatchManagerSetup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::AdKind;
using settings_test::SettingsTest;

// The rewards by their effects: the menu's free coins (+100 and the toast), the menu's skin unlock (the skin on
// offer unlocked, for no coins), and the match manager's respawn (the score to carry over and the reload).
constexpr const char* kCoins = "adFreeCoinButton";
constexpr const char* kSkin = "adClickOriginalFunction";
constexpr const char* kRespawn = "respawningPlayerSame";
constexpr int kScoreAtDeath = 1000;
constexpr int kStartCoins = 400;
constexpr int kSkinOnOffer = 3;

class AdsTest : public SettingsTest {
protected:
    // The menu stays across scene changes here, so that a manager built by any scene can link it; the match
    // manager belongs to the match scene with its screens. The match scene is the active one, as when the respawn
    // offer is up.
    AdsTest() {
        // As for a player who has finished a match before (the records hold none): the advertising service's
        // pacing of a new player's first match has tests of its own.
        engine.deployment().localAds.interstitialsAfterFirstMatch = false;
        registerScenes([](engine::Engine&) {}, [](engine::Engine&) {});
        engine.scenes().switchTo(2);
        coins.persistantCoins = kStartCoins;
        // Not a first start: the menu opens no gift calendar of its own here.
        coins.oneTimeChecker = true;
        coins.savedTime = "2026-01-01T00:00:00+00:00";
        skins.currentE = kSkinOnOffer;
        engine::GameObject& menuObject = engine.createObject("MainMenu");
        menuObject.setActive(false);  // linked before its hooks run, as a scene build does
        menu = &menuObject.addComponent<MainMenuGUI>();
        linkMenu(menuObject);
        menuObject.setActive(true);
        // With its screens, as the match scene builds it: a respawn reward shows its loader.
        match = &MatchManagerSetup::build(engine, assets, nullptr);
        engine.world().dontDestroyOnLoad(menu->gameObject());
    }

    // What the two menu rewards touch: the records, the coin label, the free-coins panel, the unlock panel and the
    // skin button with its lock sign. Below the menu's object, so that they stay with it.
    void linkMenu(engine::GameObject& menuObject) {
        engine::Transform* under = &menuObject.transform();
        auto object = [&](const char* name, bool active) {
            engine::GameObject& o = engine.createObject(name, under);
            o.setActive(active);
            return o.ref();
        };
        auto label = [&](const char* name) {
            return engine::Ref<engine::Text>::to(engine.createObject(name, under).addComponent<engine::Text>());
        };
        menu->coinManage = &coins;
        menu->skinsGround = &skins;
        menu->skinGroundManage = &skins;
        menu->mainMenuCanvas = object("mainMenuCanvas", false);
        menu->moreCoins = object("moreCoins", true);
        menu->skinUnlocker = object("skinUnlocker", true);
        menu->dummyBlack = object("dummyBlack", true);
        menu->coinsMainMenu = label("coinsMainMenu");
        menu->deviceName = label("deviceName");
        menu->deviceNameSettings = label("deviceNameSettings");
        engine::GameObject& skinButton = engine.createObject("skin3", under);
        skinButton.addComponent<engine::Button>().setInteractable(false);
        lockSign = &engine.createObject("lock", &skinButton.transform());
        skins.temp = lockSign->ref();
    }

    int toastCount(const std::string& text) {
        const auto& all = engine.toasts().history();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }

    // Whether a receiver has granted its reward, by what the reward does.
    bool granted(const char* receiver) {
        const std::string which = receiver;
        if (which == kRespawn) {
            return coins.gameOverScore == kScoreAtDeath && coins.gameOverCoins == 35 && match->isLoading();
        }
        if (which == kCoins) {
            return coins.persistantCoins == kStartCoins + MainMenuGUI::kFreeCoins && toastCount("+100") == 1 &&
                   menu->mainMenuCanvas->activeSelf() && !menu->moreCoins->activeSelf();
        }
        return skins.UnlockedSkins[kSkinOnOffer] && !lockSign->activeSelf() && !menu->skinUnlocker->activeSelf() &&
               lockSign->transform().parent()->gameObject().getComponent<engine::Button>()->interactable();
    }

    adMobAdsScript& makeManager(bool linkMenu = true, bool linkMatch = true) {
        auto& ads = engine.createObject("Ads").addComponent<adMobAdsScript>(engine.deployment());
        ads.records = &coins;
        if (linkMenu) ads.mainMenu = engine::Ref<MainMenuGUI>::to(menu);
        if (linkMatch) ads.gameScene = engine::Ref<PhotonGameManager>::to(match);
        return ads;
    }
    // The first frame asks for both kinds; half a second later both are held.
    adMobAdsScript& managerWithBothLoaded(bool linkMenu = true, bool linkMatch = true) {
        adMobAdsScript& ads = makeManager(linkMenu, linkMatch);
        engine.step();
        engine.runFrames(30);
        EXPECT_TRUE(ads.interstitialAd);
        EXPECT_TRUE(ads.rewardedAd);
        coins.currentLevelScore = kScoreAtDeath;  // the player died with it (after the match's first frame)
        return ads;
    }

    engine::LocalAdvertisingService& service() {
        return dynamic_cast<engine::LocalAdvertisingService&>(engine.advertising());
    }
    int loads(AdKind kind) {
        const auto& r = service().loadRequests();
        return static_cast<int>(std::count_if(r.begin(), r.end(), [kind](const auto& l) { return l.kind == kind; }));
    }
    const std::vector<std::string>& toasts() { return engine.toasts().history(); }
    // Whole log lines, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines()) out.push_back(l.text);
        return out;
    }
    bool hasLine(const std::string& line) const {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    std::ptrdiff_t indexOf(const std::string& part) const {
        const auto all = lines();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].find(part) != std::string::npos) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }

    engine::LogCapture log;
    DataAssets assets;
    CoinsManager& coins = assets.coins;
    SkinsGroundManager& skins = assets.skinsGround;
    MainMenuGUI* menu = nullptr;
    engine::GameObject* lockSign = nullptr;
    PhotonGameManager* match = nullptr;
};

TEST_F(AdsTest, TheFirstFrameTakesOverTheInstanceInitialisesTheServiceAndLoadsBothKinds) {
    adMobAdsScript& ads = makeManager();
    EXPECT_EQ(ads.interstitialID, engine.deployment().interstitialUnitId);
    EXPECT_EQ(ads.rewardedID, engine.deployment().rewardedUnitId);
    EXPECT_FALSE(adMobAdsScript::instance);
    engine.step();
    EXPECT_EQ(adMobAdsScript::instance.get(), &ads);
    EXPECT_TRUE(service().deliversEventsOnMainThread());
    EXPECT_TRUE(hasLine("ads are initialized"));
    const auto& requests = service().loadRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, AdKind::Interstitial);
    EXPECT_EQ(requests[1].kind, AdKind::Rewarded);
    for (const auto& r : requests) {
        EXPECT_EQ(r.request.keywords, (std::set<std::string>{engine.deployment().adKeyword})) << "exactly one keyword";
    }
    EXPECT_FALSE(ads.interstitialAd) << "empty while the load is out";
    engine.runFrames(30);
    ASSERT_TRUE(ads.interstitialAd);
    ASSERT_TRUE(ads.rewardedAd);
    EXPECT_TRUE(hasLine("interstitial ad loaded" + ads.interstitialAd->responseInfo()));
    EXPECT_TRUE(hasLine("rewarded ad load success"));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(AdsTest, AnInterstitialRequestWithNoneReadyToastsStartsALoadAndReturnsToTheCaller) {
    adMobAdsScript& ads = makeManager();
    engine.step();  // the first loads are out, nothing is held yet
    ads.showInterstitialAd();
    // The game over goes on with its screen right after this call; nothing waits for an advertisement.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Ad not ready Yet!"}));
    EXPECT_TRUE(hasLine("ads not ready "));
    EXPECT_EQ(loads(AdKind::Interstitial), 2);
    EXPECT_FALSE(engine.adOverlay().showing());
    EXPECT_FALSE(engine.time().gameTimeHeld());
}

TEST_F(AdsTest, AReadyInterstitialIsShownLogsItsEventsAndIsNotReloadedAfterwards) {
    adMobAdsScript& ads = managerWithBothLoaded();
    ads.showInterstitialAd();
    ASSERT_TRUE(engine.adOverlay().showing());
    EXPECT_EQ(engine.adOverlay().kind(), AdKind::Interstitial);
    engine.step();
    const auto opened = indexOf("Interstitial ad full screen content opened.");
    EXPECT_GE(opened, 0);
    EXPECT_GT(indexOf("Interstitial ad recorded an impression."), opened);
    EXPECT_TRUE(hasLine("Interstitial ad paid 1500 USD."));
    engine.adOverlay().click();
    engine.runFrames(180);
    ASSERT_TRUE(engine.adOverlay().close());
    engine.step();
    EXPECT_TRUE(hasLine("Interstitial ad was clicked."));
    EXPECT_TRUE(hasLine("Interstitial ad full screen content closed."));
    EXPECT_EQ(loads(AdKind::Interstitial), 1) << "nothing reloads it after the show";
    EXPECT_TRUE(toasts().empty());
    // The one held was shown: the next request finds it cannot be shown and reloads.
    ads.showInterstitialAd();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Ad not ready Yet!"}));
    EXPECT_EQ(loads(AdKind::Interstitial), 2);
}

TEST_F(AdsTest, ARewardedRequestWithNoneReadyGrantsNothingAndStartsTwoLoads) {
    adMobAdsScript& ads = makeManager();
    engine.step();
    coins.currentLevelScore = kScoreAtDeath;
    ASSERT_EQ(loads(AdKind::Rewarded), 1);
    ads.showRewarded(3);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Ad not ready Yet"}));
    EXPECT_TRUE(hasLine("rewarded ad not ready"));
    EXPECT_EQ(loads(AdKind::Rewarded), 3);
    EXPECT_FALSE(engine.adOverlay().showing());
    engine.runFrames(60);
    EXPECT_FALSE(log.contains("give rewards to player!"));
    EXPECT_FALSE(granted(kRespawn));
}

struct RewardCase {
    const char* name;
    int index;
    bool linkMenu;
    bool linkMatch;
    const char* grant;      // the receiver's operation that must run, or nullptr
    const char* errorPart;  // an error line that must be logged, or nullptr
};

class RewardIndex : public AdsTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardIndex, TheRewardIsGrantedByIndexOnlyAfterTheRewardHandlerRan) {
    const RewardCase& c = GetParam();
    adMobAdsScript& ads = managerWithBothLoaded(c.linkMenu, c.linkMatch);
    ads.showRewarded(c.index);
    ASSERT_TRUE(engine.adOverlay().showing());
    EXPECT_EQ(engine.adOverlay().kind(), AdKind::Rewarded);
    EXPECT_EQ(loads(AdKind::Rewarded), 2) << "a new one is asked for right after the show";
    EXPECT_FALSE(ads.rewardedAd) << "the reload released the one on screen";
    engine.runFrames(60);  // the advertisement plays; nothing is granted while it does
    EXPECT_FALSE(log.contains("give rewards to player!"));
    for (const char* receiver : {kCoins, kSkin, kRespawn}) EXPECT_FALSE(granted(receiver)) << receiver;

    engine.adOverlay().finishWatching();
    engine.step();
    const auto given = indexOf("give rewards to player!");
    ASSERT_GE(given, 0) << "the reward of a released advertisement is still delivered";
    for (const char* receiver : {kCoins, kSkin, kRespawn}) {
        const bool expected = c.grant && std::string(c.grant) == receiver;
        EXPECT_EQ(granted(receiver), expected) << receiver;
    }
    const bool paysCoins = c.grant && std::string(c.grant) == kCoins;
    EXPECT_EQ(coins.persistantCoins, kStartCoins + (paysCoins ? MainMenuGUI::kFreeCoins : 0))
        << "only the coin reward changes the balance, and only once";
    if (paysCoins) {
        EXPECT_GT(indexOf("toast: +100"), given) << "granted by the handler, after its log line";
    }
    if (c.errorPart) {
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(c.errorPart));
    } else {
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
    ASSERT_TRUE(engine.adOverlay().close());
    engine.step();
    EXPECT_TRUE(hasLine("Rewarded ad full screen content closed."));
    EXPECT_EQ(log.countContaining("give rewards to player!"), 1) << "closing grants nothing more";
}

INSTANTIATE_TEST_SUITE_P(Indices, RewardIndex,
                         testing::Values(RewardCase{"CoinsThroughTheMenu", 1, true, false, kCoins, nullptr},
                                         RewardCase{"SkinThroughTheMenu", 2, true, false, kSkin, nullptr},
                                         RewardCase{"RespawnThroughTheMatch", 3, false, true, kRespawn, nullptr},
                                         RewardCase{"FourGrantsNothing", 4, true, true, nullptr, nullptr},
                                         RewardCase{"ZeroGrantsNothing", 0, true, true, nullptr, nullptr},
                                         RewardCase{"CoinsWithoutMenu", 1, false, true, nullptr, "no main menu linked"},
                                         RewardCase{"SkinWithoutMenu", 2, false, true, nullptr, "no main menu linked"},
                                         RewardCase{"RespawnWithoutMatch", 3, true, false, nullptr,
                                                    "no match manager linked"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AdsTest, ARewardedAdvertisementClosedBeforeItsEndDoesNotRespawn) {
    adMobAdsScript& ads = managerWithBothLoaded();
    ads.showRewarded(3);
    engine.runFrames(180);
    ASSERT_TRUE(engine.adOverlay().closable());
    ASSERT_TRUE(engine.adOverlay().close());
    engine.runFrames(10);
    EXPECT_FALSE(log.contains("give rewards to player!"));
    EXPECT_FALSE(granted(kRespawn));
}

TEST_F(AdsTest, ShowRewardedAnAlwaysPaysTheCoinReward) {
    adMobAdsScript& ads = managerWithBothLoaded();
    ads.showRewardedAn();
    EXPECT_EQ(loads(AdKind::Rewarded), 2);
    engine.adOverlay().finishWatching();
    engine.step();
    EXPECT_TRUE(granted(kCoins));
    EXPECT_FALSE(granted(kSkin));
    EXPECT_FALSE(granted(kRespawn));
}

TEST_F(AdsTest, TheRewardedEventsAreLoggedAndAShowFailureIsAnErrorLine) {
    adMobAdsScript& ads = managerWithBothLoaded();
    ads.showRewarded(4);
    engine.step();
    EXPECT_TRUE(hasLine("Rewarded ad full screen content opened."));
    EXPECT_TRUE(hasLine("Rewarded ad recorded an impression."));
    EXPECT_TRUE(hasLine("Rewarded ad paid 1500 USD."));
    engine.adOverlay().click();
    engine.step();
    EXPECT_TRUE(hasLine("Rewarded ad was clicked."));
    // The held interstitial cannot open over the rewarded one: the service reports the failure to its handler.
    ads.interstitialAd->show();
    engine.step();
    const auto& all = log.lines();
    const auto failure = std::find_if(all.begin(), all.end(), [](const auto& l) {
        return l.text ==
               "Interstitial ad failed to open full screen content with error : another advertisement is "
               "on screen";
    });
    ASSERT_NE(failure, all.end());
    EXPECT_EQ(failure->level, engine::LogLevel::Error);
}

struct FailureCase {
    const char* name;
    bool offline;
    double fillRate;
    bool rewardedLineHasResponse;  // no response information offline
};

class FailedLoad : public AdsTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedLoad, AFailedLoadToastsEvenWhenNobodyAskedForAnAdvertisement) {
    engine.deployment().localAds.offline = GetParam().offline;
    engine.deployment().localAds.fillRate = GetParam().fillRate;
    adMobAdsScript& ads = makeManager();
    engine.step();
    engine.runFrames(30);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Ad failed to load!", "Ad failed to load!"}));
    EXPECT_FALSE(ads.interstitialAd);
    EXPECT_FALSE(ads.rewardedAd);
    const auto all = lines();
    const auto interstitial = std::find_if(all.begin(), all.end(), [](const std::string& l) {
        return l.rfind("Interstitial ad failed to load", 0) == 0;
    });
    ASSERT_NE(interstitial, all.end());
    EXPECT_EQ(*interstitial, GetParam().offline ? "Interstitial ad failed to loadNetwork error: the device is offline"
                                                : "Interstitial ad failed to loadNo fill: no advertisement for this "
                                                  "request");
    const auto rewarded = std::find_if(all.begin(), all.end(),
                                       [](const std::string& l) { return l.rfind("rewarded failed to load", 0) == 0; });
    ASSERT_NE(rewarded, all.end());
    if (GetParam().rewardedLineHasResponse) {
        EXPECT_GT(rewarded->size(), std::string("rewarded failed to load").size());
        EXPECT_NE(rewarded->find("responseId"), std::string::npos) << *rewarded;
    } else {
        EXPECT_EQ(*rewarded, "rewarded failed to load");
    }
    // And a request afterwards still finds nothing to show.
    ads.showRewarded(1);
    EXPECT_EQ(toasts().back(), "Ad not ready Yet");
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedLoad,
                         testing::Values(FailureCase{"Offline", true, 1.0, false},
                                         FailureCase{"NoFill", false, 0.0, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AdsTest, ANewScenesManagerTakesOverAndTheOldOnesLateAnswersAndRewardsFindItGone) {
    // The match manager goes with the first scene change: these managers link the menu only.
    registerScenes([this](engine::Engine&) { makeManager(true, false); },
                   [this](engine::Engine&) { makeManager(true, false); });
    engine.scenes().switchTo(1);
    engine.runFrames(31);
    adMobAdsScript* home = adMobAdsScript::instance.get();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->rewardedAd);
    home->showRewarded(1);  // on screen; its follow-up load is out
    engine.scenes().loadScene(2);
    engine.step();  // the old manager is removed with its scene, the new one is built
    EXPECT_FALSE(adMobAdsScript::instance) << "cleared with its object, until the new manager's first frame";
    engine.step();
    adMobAdsScript* match = adMobAdsScript::instance.get();
    ASSERT_NE(match, nullptr);
    // A new manager (the instance was cleared in between); it may be made where the removed one lay, so its
    // address tells nothing.
    EXPECT_TRUE(match->isLive());
    EXPECT_FALSE(match->gameObject().isDestroyed());
    engine.adOverlay().finishWatching();
    engine.runFrames(31);
    EXPECT_TRUE(log.contains("give rewards to player!"));
    EXPECT_TRUE(log.contains("reward 1 not granted: its advertisement manager is gone"));
    EXPECT_EQ(coins.persistantCoins, kStartCoins);
    EXPECT_EQ(toastCount("+100"), 0);
    EXPECT_TRUE(log.contains("a rewarded load answered after its advertisement manager was removed"));
    EXPECT_EQ(adMobAdsScript::instance.get(), match);
    EXPECT_TRUE(match->interstitialAd);
    EXPECT_TRUE(match->rewardedAd);
}

}  // namespace
