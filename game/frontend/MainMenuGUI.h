#pragma once
// The controller of the menu scene "Home": stores the progress records when the menu opens, clears the respawn
// hand-over values, runs the first start (the gift calendar opens by itself) and the day rollover, starts
// matches in endless or timed mode behind a black cover and the loader, switches the menu's panels, fills the
// player profile, signs in to the game services, opens the store pages, and runs the menu's coin economy: free
// coins for a rewarded advertisement, and a skin unlocked for 1000 coins or for a rewarded advertisement.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct UtcTime;
}
class CoinsManager;
class LeaderboardList;
class SkinsGroundManager;
class adMobAdsScript;
class dailyGiftManagement;

class MainMenuGUI : public engine::Behaviour {
public:
    static constexpr int kUnlockPrice = 1000;
    static constexpr int kFreeCoins = 100;
    static constexpr double kToastSeconds = 2.0;
    // Reward indices of the advertisement manager.
    static constexpr int kFreeCoinsReward = 1;
    static constexpr int kUnlockReward = 2;

    MainMenuGUI();

    // Scene data: the menu's panels.
    engine::Ref<engine::GameObject> mainMenuCanvas;
    engine::Ref<engine::GameObject> rankPanel;
    engine::Ref<engine::GameObject> skinCollectionCanvas;
    engine::Ref<engine::GameObject> settingsCanvas;
    engine::Ref<engine::GameObject> tutorialCanvas;
    engine::Ref<engine::GameObject> moreCoins;
    engine::Ref<engine::GameObject> dailyGifts;
    engine::Ref<engine::GameObject> playerProfile;
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::GameObject> skinsPanelNew;
    engine::Ref<engine::GameObject> skinUnlocker;
    // Labels.
    engine::Ref<engine::Text> rankPlayerDummyScore;
    // The ranking panel's list of the local leaderboard's best runs (scene data).
    engine::Ref<LeaderboardList> leaderboardList;
    engine::Ref<engine::Text> deviceName;
    engine::Ref<engine::Text> deviceNameSettings;
    engine::Ref<engine::Text> coinsMainMenu;
    engine::Ref<engine::Text> coinsSkinsMenu;
    // The shared records (data assets that outlive every scene). skinsGround and skinGroundManage are the same
    // record: the unlock actions use the first, the store writes the second.
    CoinsManager* coinManage = nullptr;
    SkinsGroundManager* skinsGround = nullptr;
    SkinsGroundManager* skinGroundManage = nullptr;
    // The player profile's statistics.
    engine::Ref<engine::Text> bestSurvivalTime;
    engine::Ref<engine::Text> totalPlayTime;
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> gamesPlayed;
    engine::Ref<engine::Text> bestScore;
    engine::Ref<dailyGiftManagement> dailyGiftInstance;
    // Tab buttons and their panels, parallel (six empty slots until the scene data fills them).
    std::vector<engine::Ref<engine::GameObject>> buttonSet;
    std::vector<engine::Ref<engine::GameObject>> panelSet;
    // The advertisement manager used for the advertisement unlock.
    engine::Ref<adMobAdsScript> admanager;
    // The scene loader's overlay, the object holding its progress bar (a Slider, 0 to 1) and the black cover.
    engine::Ref<engine::GameObject> loaderCanvas;
    engine::Ref<engine::GameObject> progBar;
    engine::Ref<engine::GameObject> dummyBlack;
    // Declared for the scene data; nothing uses them.
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> skinPanel;
    CoinsManager* coinsManage = nullptr;

    void onEnable() override;
    void start() override;
    // Every panel, label and record above that the code uses (the unused ones are left out).
    void expectLinks(engine::LinkList& links) const override;
    // Quitting from the menu stores the records as the save control does, so a gift claimed or a skin unlocked
    // just before is kept.
    void onApplicationQuit() override;

    // Mode buttons.
    void OnEndlessMode();
    void OnTimedMode();
    // The scene loader: the black cover and the loader first, then an asynchronous load with activation held
    // back; returns at once. The bar moves every 100 ms of wall time until the load is ready, and the scene
    // activates a second later.
    void goToGameplay(const std::string& sceneName);

    // Signs the player in to the game services (nothing is shown).
    void onLeaderboard();
    // The main menu's LEADERBOARD button: signs in as onLeaderboard does and opens the ranking panel.
    void openLeaderboard();
    void OnShare();
    void onRateUs();

    // Panel switching. The ranking panel shows the local leaderboard's best runs and the player's best length.
    void openRankPanel();
    void openSkinsPanel();
    void onSkins();
    void onRules();
    void OnClose();
    void OnSettingsClick();
    void moreCoinsButtonFunctionality();
    void moreCoinsButtonFunctionalityAgain();
    void dailyGiftButtonFunctionality();
    void dailyGiftButtonFunctionalityAgain();
    void playerProfButtonFunctionality();
    void playerProfButtonFunctionalityAgain();
    void rewardsButtonFunctionality();
    void rewardsButtonFunctionalityAgain();
    void selfCloseAdCoinOpener();
    // Tab buttons: shows `panel`, hides the pressed tab button and the other panels.
    void aturnOnOff(const engine::Ref<engine::GameObject>& panel);

    // The unlock panel: for 1000 coins (only from a control carrying isCoinButton), or for an advertisement.
    void buttonClickCoin();
    void buttonClickAd();
    // Reward index 2 paid out: unlocks the skin on offer, free.
    void adClickOriginalFunction();
    // The free-coins panel: asks for an advertisement; reward index 1 paid out: +100 coins.
    void aFreeCoinsButton();
    void adFreeCoinButton();
    // The save control: the progress records to the preferences store.
    void saveGameDataOnFile();

    // True from a mode button's press until the scene is replaced.
    bool isLoading() const { return loading_ != nullptr; }

private:
    int maxAlgoScore() const;
    float maxAlgoTime() const;
    void assignValues();
    void calculatingTimeDifference();
    engine::Routine showPanel();
    void unlockSkinOnOffer();
    void showPanelOnly(const engine::Ref<engine::GameObject>& hide, const engine::Ref<engine::GameObject>& show);
    // The mode buttons: one match start per scene, the mode set once the load is under way.
    void startMatch(bool timed);
    // The gift calendar's time stamp of this clock reading.
    std::string currentStamp(const engine::UtcTime& now) const;
    // The skin on offer has a flag in the skin record; else one error line.
    bool skinOnOfferIsValid() const;
    void switchPanels(const engine::Ref<engine::GameObject>& hide, const engine::Ref<engine::GameObject>& show);

    std::shared_ptr<engine::AsyncOperation> loading_;
};
