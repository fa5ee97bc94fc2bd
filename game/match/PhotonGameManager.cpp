#include "game/match/PhotonGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/GameServices.h"
#include "engine/services/Preferences.h"
#include "engine/services/TimeStamp.h"
#include "engine/ui/Slider.h"
#include "game/arena/Snake.h"
#include "game/food/FoodManager.h"
#include "game/loading/LoaderProgress.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/saveLoadSystem.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

void PhotonGameManager::awake() {
    // Outside timed mode the clock objects stay off, so the clock never runs and gameTimeCheck stays 0.
    const bool timed = GameSettings::Instance(engine()).timeMode;
    gameTimer->gameObject().setActive(timed);
    gameTimeObj->setActive(timed);
}

void PhotonGameManager::start() {
    coinManage->currentLevelScore = coinManage->gameOverScore;
    InGameLenghtText->text = std::to_string(coinManage->gameOverScore);
    keptCoins_ = coinManage->gameOverCoins;
    Instance = engine::Ref<PhotonGameManager>::to(this);
    // Only 1 means the right hand; any other value leaves the scene's (left-hand) layout as it is.
    if (engine().preferences().getInt("ControlPref") == 1) {
        rightPrefControl->setActive(true);
        leftPrefControl->setActive(false);
    }
    // The scene makes the food manager and its producer first, so its fill has run and set the arena's radius.
    if (scatterFoodOnStart) spawnFood();
}

void PhotonGameManager::update() {
    // The banner's length follows the player's snake up to its death (it may still eat in the last frame).
    if (timeUpBanner->activeSelf() && Snake::player.get()) {
        timeUpLength->text = fmt::format("FINAL LENGTH {}", Snake::player->points);
    }
    if (!Snake::player) return;  // once the player's snake is gone the HUD keeps its last values
    const Snake& snake = *playerSnakeInScene->getComponent<Snake>();
    InGameLenghtText->text = std::to_string(snake.points);
    coinsCount->text = std::to_string(snake.coinsCounter);
    if (snake.dieing && !deathSeen_) {
        deathSeen_ = true;
        musicDuck(true);
    }
}

void PhotonGameManager::onDisable() { stopAllRoutines(); }

void PhotonGameManager::onApplicationQuit() {
    // A life still being played counts with the points it has now, as leaving from the pause screen counts it.
    if (!leaving_ && Snake::player && !Snake::player->dieing) {
        coinManage->currentLevelScore = Snake::player->points;
    }
    recordBestScore();
    recordMatch();
    saveLoadSystem::setData(engine().preferences(), *coinManage, *skinsGround);
}

// The death sound plays over quieter music; the game-over screen brings the music back.
void PhotonGameManager::musicDuck(bool lower) {
    if (!GameSettings::instance || !GameSettings::instance->backSoundobj) return;  // no music keeper, no music
    GameSettings* settings = GameSettings::instance.get();
    // volumeUp sets the low level, volumeDown the full one.
    if (lower) {
        settings->backSoundobj->volumeUp();
    } else {
        settings->backSoundobj->volumeDown();
    }
}

void PhotonGameManager::OnGameOver_Event() {
    // After the timed clock has run out, the banner stays up for its whole time before the game over covers it.
    if (timeUpAt_ >= 0.0 && timeUpBanner->activeSelf()) {
        const double shown = engine().time().timeSinceLevelLoad() - timeUpAt_;
        if (shown < kTimeUpSeconds && isActiveAndEnabled()) {
            startRoutine(openGameOverAfterBanner(kTimeUpSeconds - shown));
            return;
        }
    }
    openGameOver();
}

engine::Routine PhotonGameManager::openGameOverAfterBanner(double wait) {
    co_await engine::seconds(wait);
    openGameOver();
}

void PhotonGameManager::openGameOver() {
    // The interstitial request does not wait: when none is ready the advertisement manager says so, and the
    // game-over screen opens all the same.
    if (adMobAdsScript::instance) {
        adMobAdsScript::instance->showInterstitialAd();
    } else {
        engine::log::info("PhotonGameManager: no advertisement manager in the scene; no interstitial at game over");
    }
    valuesAssignmentGameOver();
    timeUpBanner->setActive(false);
    gameOverCanvas->setActive(true);
    timerGameOverPanel->setActive(true);
    InGameCanvas->setActive(false);
    musicDuck(false);

    recordBestScore();
}

void PhotonGameManager::recordBestScore() {
    if (bestScoreRecorded_) return;
    bestScoreRecorded_ = true;
    const int points = Snake::player.get() ? Snake::player->points : 0;
    // A run ends at a game over or a leave; a life cut short by closing the program is no run to rank.
    if (!engine().isQuitting()) recordRun(points, lifeSeconds());
    engine::Preferences& store = engine().preferences();
    const int best = store.getInt("hiScore");
    int reported = best;
    if (points >= best) {
        store.setInt("hiScore", points);
        store.save();
        reported = points;
    }
    GameSettings& settings = GameSettings::Instance(engine());
    const std::string leaderboard = settings.timeMode ? settings.leadeboardTimed : settings.leadeboardEndless;
    engine::GameServices& services = engine().gameServices();
    if (!services.isAuthenticated()) return;  // no signed-in user: nothing reported, nothing shown
    // The handler captures nothing of this manager: the result may come after the scene is gone.
    services.reportScore(static_cast<std::int64_t>(reported), leaderboard, [](bool success) {
        engine::log::info("{}", success ? "Update Score Success" : "Update Score Fail");
    });
}

void PhotonGameManager::notePlayerDeath() {
    // Once the clock has run out every snake dies in this same frame: those that went first still count.
    placeAtDeath_ = ArenaStandings::playerPlace(engine(), gameTimeCheck < 0.0f);
    deathAt_ = engine().time().timeSinceLevelLoad();
}

double PhotonGameManager::lifeSeconds() const {
    return deathAt_ >= 0.0 ? deathAt_ : engine().time().timeSinceLevelLoad();
}

void PhotonGameManager::onTimeUp() {
    if (timeUpAt_ >= 0.0) return;
    timeUpAt_ = engine().time().timeSinceLevelLoad();
    const int points = Snake::player.get() ? Snake::player->points : 0;
    timeUpLength->text = fmt::format("FINAL LENGTH {}", points);
    timeUpBanner->setActive(true);
}

void PhotonGameManager::recordRun(int points, double lifeSeconds) {
    GameSettings& settings = GameSettings::Instance(engine());
    engine::LeaderboardRun run;
    run.score = points;
    run.leaderboardId = settings.timeMode ? settings.leadeboardTimed : settings.leadeboardEndless;
    run.mode = modeName(settings.timeMode);
    run.lifeSeconds = lifeSeconds;
    run.playedAtUtc = engine::TimeStamp::at(engine().clock().unixMilliseconds(), 0).format();
    engine().gameServices().recordRun(run);
}

void PhotonGameManager::valuesAssignmentGameOver() {
    const int score = coinManage->currentLevelScore;
    currentScore->text = std::to_string(score);
    // What leaving pays: the coins picked up in this life (the player's counter), not a figure made from the score.
    const Snake* player = Snake::player.get();
    currentCoins->text = std::to_string(player ? player->coinsCounter : 0);
    // A respawned life's counter started from the coins the respawn gave: the caption says they are in it.
    currentCoinsCaption->text = keptCoins_ > 0 ? fmt::format("{} KEPT + PICKED", keptCoins_) : "COINS PICKED UP";
    // The balance before this life's coin counter is credited (that happens on leaving).
    TotalCoins->text = std::to_string(coinManage->persistantCoins);
    const ArenaStandings::Place place = placeAtDeath_;
    currentRank->text = place.place > 0 ? std::to_string(place.place) : "-";
    currentRankTotal->text = place.place > 0 ? fmt::format("of {}", place.of) : "";
    // A respawn keeps the length and starts the next life's counter from the score; this life's coins stay here.
    respawnKeeps->text = fmt::format("KEEP LENGTH {}, START WITH {} COINS", score, coinFigure(score));
}

void PhotonGameManager::OnGameOverPlayButton() {
    // Two presses in one frame (a key and a click) would count the match twice; a respawn under way already
    // took its price and reloads the scene.
    if (leaving_) {
        engine::log::info("PhotonGameManager: already leaving the match");
        return;
    }
    if (isLoading()) {
        engine::log::info("PhotonGameManager: a respawn is under way; the match is not left");
        return;
    }
    leaving_ = true;
    // No choice is taken once leaving has started: the respawn offer closes.
    turnSelfOff();
    if (FoodManager::instance) {
        FoodManager::instance->destroyAllFood();
    } else {
        engine::log::info("PhotonGameManager: no food manager in the scene; no food to clear");
    }
    invoke(&PhotonGameManager::destructionOn, 0.1);
}

void PhotonGameManager::playAgain() {
    if (leaving_ || isLoading()) {
        engine::log::info("PhotonGameManager: already leaving the match; no new match");
        return;
    }
    playAgain_ = true;
    OnGameOverPlayButton();
}

void PhotonGameManager::destructionOn() {
    recordMatch();
    if (!playAgain_) {
        engine().scenes().loadScene("Home");
        return;
    }
    // The menu would store the records and clear the carried score on its way; with no menu in between, the
    // match does both. The mode (GameSettings::timeMode) stays as it is.
    coinManage->gameOverScore = 0;
    coinManage->gameOverCoins = 0;
    saveLoadSystem::setData(engine().preferences(), *coinManage, *skinsGround);
    goToGameplay(engine().scenes().activeScene().name);
}

void PhotonGameManager::recordMatch() {
    if (matchRecorded_) return;
    matchRecorded_ = true;
    coinCounterSnakeFUnctionCalled();
    engine::log::info("OnGameOverPlayButton");
    const auto sceneTime = static_cast<float>(engine().time().timeSinceLevelLoad());
    // The life's own length: up to the death, not to this press on the game-over screen.
    coinManage->currentLevelTime = static_cast<float>(lifeSeconds());
    coinManage->SurvivaltimeLevel.push_back(coinManage->currentLevelTime);
    coinManage->totalPlayTime += sceneTime;
    coinManage->ScoreLevel.push_back(coinManage->currentLevelScore - kStartingScore);
    // A finished match: from now on the advertising service may pace interstitials as for any player.
    engine().advertising().setFirstMatchEnded(true);
}

void PhotonGameManager::coinCounterSnakeFUnctionCalled() {
    // The player's record stays readable after its snake was removed.
    Snake* player = Snake::player.get();
    if (!player) {
        engine::log::error("PhotonGameManager: no player's snake to credit coins from");
        return;
    }
    player->coinsManage->persistantCoins += player->coinsCounter;
}

void PhotonGameManager::respawnPlayer() {
    if (leaving_) {
        engine::log::info("PhotonGameManager: leaving the match; no respawn");
        return;
    }
    if (coinManage->persistantCoins < kRespawnPrice + 1) {
        engine().toasts().show("Not enough coins!", kToastSeconds);
        return;
    }
    if (isLoading()) {
        // The loader already reloads the scene; charging again would take coins for nothing.
        engine::log::info("PhotonGameManager: a respawn is already under way; the coins stay");
        return;
    }
    engine().toasts().show("-100", kToastSeconds);
    respawningPlayerSame();
    // The reload completes later, so the new match already sees the reduced balance.
    coinManage->persistantCoins -= kRespawnPrice;
}

void PhotonGameManager::watchAd() {
    if (leaving_ || isLoading()) {
        engine::log::info("PhotonGameManager: {}; no advertisement respawn",
                          leaving_ ? "leaving the match" : "a respawn is already under way");
        return;
    }
    if (!adMobAdsScript::instance) {
        engine::log::error("PhotonGameManager: no advertisement manager in the scene; no advertisement respawn");
        return;
    }
    adMobAdsScript::instance->showRewarded(3);
}

void PhotonGameManager::turnSelfOff() { timerGameOverPanel->setActive(false); }

void PhotonGameManager::respawningPlayerSame() {
    if (leaving_) {
        // A reward that pays out after leaving has started: the way to "Home" goes on.
        engine::log::info("PhotonGameManager: leaving the match; no respawn");
        return;
    }
    if (isLoading()) {
        engine::log::info("PhotonGameManager: a respawn is already under way");
        return;
    }
    coinManage->gameOverCoins = coinFigure(coinManage->currentLevelScore);
    coinManage->gameOverScore = coinManage->currentLevelScore;
    goToGameplay(engine().scenes().activeScene().name);
}

void PhotonGameManager::goToGameplay(const std::string& sceneName) {
    std::shared_ptr<engine::AsyncOperation> operation = engine().scenes().loadSceneAsync(sceneName);
    if (!operation) return;  // the scene manager said which scene it does not know
    operation->allowSceneActivation = false;
    loading_ = operation;
    loaderCanvas->setActive(true);
    if (!isActiveAndEnabled()) {
        // Without its routine the load would never activate: let it go ahead at once.
        engine::log::error("PhotonGameManager: the loader cannot run on an inactive match manager; loading at once");
        operation->allowSceneActivation = true;
        return;
    }
    startRoutine(LoaderProgress::follow(std::move(operation), progBar, loaderCanvas));
}

void PhotonGameManager::expectLinks(engine::LinkList& links) const {
    links.expect("leftPrefControl", leftPrefControl);
    links.expect("rightPrefControl", rightPrefControl);
    links.expect("playerSnakeInScene", playerSnakeInScene);
    links.expect("InGameCanvas", InGameCanvas);
    links.expect("gameOverCanvas", gameOverCanvas);
    links.expect("InGameLenghtText", InGameLenghtText);
    links.expect("gameTimer", gameTimer);
    links.expect("gameTimeObj", gameTimeObj);
    links.expect("coinsCount", coinsCount);
    links.expect("coinManage", coinManage);
    links.expect("skinsGround", skinsGround);
    links.expect("currentScore", currentScore);
    links.expect("currentCoins", currentCoins);
    links.expect("currentCoinsCaption", currentCoinsCaption);
    links.expect("TotalCoins", TotalCoins);
    links.expect("currentRank", currentRank);
    links.expect("currentRankTotal", currentRankTotal);
    links.expect("respawnKeeps", respawnKeeps);
    links.expect("timeUpBanner", timeUpBanner);
    links.expect("timeUpLength", timeUpLength);
    links.expect("timerGameOverPanel", timerGameOverPanel);
    links.expect("timerBoosterUI", timerBoosterUI);
    links.expect("defenderBoosterUI", defenderBoosterUI);
    links.expect("magnetBoosterUI", magnetBoosterUI);
    links.expect("loaderCanvas", loaderCanvas);
    links.expect("progBar", progBar);
}

void PhotonGameManager::spawnFood() {
    FoodManager* foods = FoodManager::instance ? FoodManager::instance.get() : nullptr;
    if (!foods) {
        engine::log::error("PhotonGameManager: no food manager in the scene; no food spawned");
        return;
    }
    engine::Random& random = engine().random();
    // The count is read anew before every item, as the manager may change it.
    for (int i = 0; i < foods->foodQuantity; ++i) {
        const int power = random.range(3, 6);
        const int n = static_cast<int>(foods->candies.size());
        if (n == 0) {
            engine::log::error("PhotonGameManager: the food manager has no food pictures");
            return;
        }
        // The upper bound is excluded: the last picture is never chosen (with one picture, that one).
        const int index = random.range(0, n - 1);
        foods->SpawnFood(static_cast<float>(power), foods->candies[static_cast<std::size_t>(index)], glm::vec3(0.0f),
                         true, false);
    }
}
