#pragma once
// The advertisement manager of a scene: keeps one interstitial and one rewarded advertisement loaded from the
// advertising service, shows them on request, and hands out the reward of a rewarded one by reward index:
// 1 grants 100 coins and 2 unlocks the skin on offer (both through the main menu), 3 respawns the player (through
// the match manager). Each scene that shows advertisements carries its own manager; `instance` is the one that ran
// its first frame last.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/DeploymentSettings.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/match/PhotonGameManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class adMobAdsScript : public engine::Behaviour {
public:
    // Cleared when its object is removed, so it never outlives its engine.
    static inline engine::Ref<adMobAdsScript> instance;

    // Receivers of the rewards (scene data): indices 1 and 2, and index 3.
    engine::Ref<MainMenuGUI> mainMenu;
    engine::Ref<PhotonGameManager> gameScene;
    // Scene data: the progress records, from which the advertising service learns on the first frame whether the
    // player has finished a match (a match left to the menu adds a score to ScoreLevel).
    CoinsManager* records = nullptr;
    // Unit identifiers and the request keyword, from the deployment settings.
    std::string interstitialID;
    std::string rewardedID;
    std::string sampleKeyword;
    // The advertisements held; empty while none is loaded (also while a load is out).
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::RewardedAd> rewardedAd;

    explicit adMobAdsScript(const engine::DeploymentSettings& settings);

    void start() override;
    void onDestroy() override;
    void expectLinks(engine::LinkList& links) const override;

    void loadInterstitial();
    void loadRewarded();
    void showInterstitialAd();
    // Shows the rewarded advertisement; once it has paid out, grants reward index i.
    void showRewarded(int i);
    // Like showRewarded, always with the coin reward.
    void showRewardedAn();
    // Attach the six logging event handlers.
    void InterstitialEvents(const std::shared_ptr<engine::InterstitialAd>& ad);
    void eventsRewarded(const std::shared_ptr<engine::RewardedAd>& ad);

private:
    // Handlers given to the service hold the manager weakly: a load or reward that arrives after the manager's
    // scene was left finds it gone instead of touching freed memory.
    engine::Ref<adMobAdsScript> weakSelf();
    void interstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad, const std::optional<engine::AdError>& error);
    void rewardedLoaded(std::shared_ptr<engine::RewardedAd> ad, const std::optional<engine::AdError>& error);
    engine::RewardedAd::RewardHandler rewardHandler(int i);
    void showRewardedWith(engine::RewardedAd::RewardHandler onReward);
    void giveReward(int i);
    void attachEvents(const std::shared_ptr<engine::FullScreenAd>& ad, const char* kind);

    // Event handlers stay attached to an advertisement for as long as it lives (a released one may still be on
    // screen and report that it closed); dropped with the manager.
    std::vector<std::pair<std::weak_ptr<engine::FullScreenAd>, std::vector<engine::Subscription>>> adEvents_;
};
