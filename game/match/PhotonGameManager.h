#pragma once
// The match manager of "GameScene": keeps the in-match HUD current, lays the on-screen controls out for the chosen
// hand, and runs the end of every life: the game-over screen with an interstitial, the best score and the
// leaderboard report, the respawn offer (100 coins or a rewarded advertisement), and the way back to "Home" with
// the match's statistics. A respawn reloads the match scene through the scene loader (goToGameplay), which waits
// on the wall clock and moves the loader's progress bar.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/match/ArenaStandings.h"

#include <memory>
#include <string>

class CoinsManager;
class SkinsGroundManager;

class PhotonGameManager : public engine::Behaviour {
public:
    // The match manager that ran its first-frame hook last.
    static inline engine::Ref<PhotonGameManager> Instance;

    // The score every snake starts with; the coin figure of a score is (score - 300) / 20.
    static constexpr int kStartingScore = 300;
    static constexpr int kScorePerCoin = 20;
    static constexpr int kRespawnPrice = 100;
    static constexpr double kToastSeconds = 2.0;
    static constexpr double kTimeUpSeconds = 2.0;

    // Scene data: the two control layouts, the player's snake and the HUD.
    engine::Ref<engine::GameObject> leftPrefControl;
    engine::Ref<engine::GameObject> rightPrefControl;
    engine::Ref<engine::GameObject> playerSnakeInScene;
    engine::Ref<engine::GameObject> InGameCanvas;
    engine::Ref<engine::GameObject> gameOverCanvas;
    engine::Ref<engine::Text> InGameLenghtText;
    engine::Ref<engine::Text> gameTimer;
    engine::Ref<engine::GameObject> gameTimeObj;
    engine::Ref<engine::Text> coinsCount;
    // The shared progress record (a data asset that outlives every scene).
    CoinsManager* coinManage = nullptr;
    // The skin and ground record, stored together with the progress record when the game is closed mid-match.
    SkinsGroundManager* skinsGround = nullptr;
    // The game-over screen's texts.
    engine::Ref<engine::Text> currentScore;
    engine::Ref<engine::Text> currentCoins;
    engine::Ref<engine::Text> currentCoinsCaption;
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::Text> currentRank;
    // Beside the rank, smaller: how many snakes it was counted among ("of 36").
    engine::Ref<engine::Text> currentRankTotal;
    // On the respawn offer: what a respawn keeps.
    engine::Ref<engine::Text> respawnKeeps;
    // Timed mode's end: a banner with the final length, on show for kTimeUpSeconds before the game over opens.
    engine::Ref<engine::GameObject> timeUpBanner;
    engine::Ref<engine::Text> timeUpLength;
    // The respawn offer: a panel with the five-second countdown and the two respawn buttons.
    engine::Ref<engine::GameObject> timerGameOverPanel;
    // The booster panels for zoom-out, defence and magnet; the boosters switch them on.
    engine::Ref<engine::GameObject> timerBoosterUI;
    engine::Ref<engine::GameObject> defenderBoosterUI;
    engine::Ref<engine::GameObject> magnetBoosterUI;
    // Minutes left on the timed-mode clock as DisplayTimer last wrote them; negative once the time is up (0
    // outside timed mode).
    float gameTimeCheck = 0.0f;
    // The scene loader's overlay, and the object holding its progress bar (a Slider, 0 to 1).
    engine::Ref<engine::GameObject> loaderCanvas;
    engine::Ref<engine::GameObject> progBar;
    // Scene data: scatter one batch of food (spawnFood) on the first frame, after the food manager's own fill,
    // so the arena starts as a full field of pellets.
    bool scatterFoodOnStart = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    // The game is closed during the match: the match counts as leaving would count it, then the records are
    // stored.
    void onApplicationQuit() override;
    void expectLinks(engine::LinkList& links) const override;

    // The player's snake has faded out: opens the game-over screen.
    void OnGameOver_Event();
    // The game-over screen's leave button: clears the food, then records the match and loads "Home". Once
    // leaving has started, further leave presses and every respawn are refused; while a respawn loads, leaving
    // is refused.
    void OnGameOverPlayButton();
    // The game-over screen's PLAY AGAIN: leaves the match as OnGameOverPlayButton does (food cleared, the match
    // recorded, the records stored), then starts a new match of the same mode through the scene loader, afresh
    // as the menu starts one.
    void playAgain();
    // The respawn offer's buttons: for a rewarded advertisement, and for 100 coins.
    void watchAd();
    void respawnPlayer();
    // Closes the respawn offer.
    void turnSelfOff();
    // Reloads the match scene with the score carried over (also reward index 3 of a rewarded advertisement).
    void respawningPlayerSame();
    // The scene loader: starts an asynchronous load with activation held back and shows the loader; returns at
    // once. The rest runs on the wall clock: the bar moves every 100 ms until the load is ready, and the scene
    // activates a second later.
    void goToGameplay(const std::string& sceneName);
    // Credits the player's coin counter to the coin balance.
    void coinCounterSnakeFUnctionCalled();
    // Scatters one batch of food over the arena (the first frame calls it when scatterFoodOnStart is set).
    void spawnFood();

    // The player's snake begins to die: its place in the arena and the life's length are taken now, before the
    // death changes anything (Snake::DeathRoutine calls it).
    void notePlayerDeath();
    // The timed clock has run out (DisplayTimer calls it once): the banner goes up.
    void onTimeUp();

    // The player's place at the last death (place 0 before any death in this scene).
    ArenaStandings::Place playerPlaceAtDeath() const { return placeAtDeath_; }
    // Seconds from the life's start (the scene's load) to the death; the scene time so far while alive.
    double lifeSeconds() const;
    // "endless" or "timed": the mode this match is played in.
    static const char* modeName(bool timed) { return timed ? "timed" : "endless"; }

    // True from the start of a reload until the scene is replaced: a second respawn request is refused.
    bool isLoading() const { return loading_ != nullptr; }
    // True from the first leave press on.
    bool isLeaving() const { return leaving_; }
    // Stores the best score ("hiScore") and reports it to the mode's leaderboard, once per life: the game over
    // does it, and so does leaving a life that has not reached its game over (from the pause screen, or by
    // quitting). The game over and the pause screen's leave also keep the life's run in the local leaderboard.
    void recordBestScore();

private:
    void openGameOver();
    // One row in the local leaderboard's history.
    void recordRun(int points, double lifeSeconds);
    engine::Routine openGameOverAfterBanner(double wait);
    void valuesAssignmentGameOver();
    void destructionOn();
    // What leaving credits: the coins picked up, the match's time and score in the statistics. Once per match.
    void recordMatch();
    void musicDuck(bool lower);

    static int coinFigure(int score) { return (score - kStartingScore) / kScorePerCoin; }

    std::shared_ptr<engine::AsyncOperation> loading_;
    bool deathSeen_ = false;
    ArenaStandings::Place placeAtDeath_;
    double deathAt_ = -1.0;  // scene time of the death; negative while the player lives
    double timeUpAt_ = -1.0;
    int keptCoins_ = 0;  // the coin counter this life started with (a respawn's)
    bool leaving_ = false;
    bool matchRecorded_ = false;
    bool playAgain_ = false;
    bool bestScoreRecorded_ = false;
};
