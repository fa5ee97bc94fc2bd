#pragma once
// The real match scene ("GameScene", built by the game's own scene builder) in a fresh test engine with a fixed
// seed, with a "Home" that is empty, the run's data assets, scripted steering (the axes, "Jump" and "Pause"), and
// helpers to reach the match manager and its screens.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/match/PhotonGameManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace match_testing {

class Match {
public:
    explicit Match(double frameTime = testing_support::kFrameTime) : engine(testing_support::testConfig(frameTime)) {
        // These matches are played as by a player who has finished one before: the advertising service's pacing
        // of a new player's first match has tests of its own.
        engine.deployment().localAds.interstitialsAfterFirstMatch = false;
        engine.scenes().registerScene(1, "Home", [this](engine::Engine&) { ++homeLoads; });
        engine.scenes().registerScene(GameScene::kBuildIndex, GameScene::kName, [this](engine::Engine& e) {
            GameScene::build(e, assets);
            ++matchLoads;
        });
    }
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // No advertisement ever loads (the device is offline): no interstitial holds game time at game over.
    void withoutAdvertisements() { engine.deployment().localAds.offline = true; }
    // Opens the game-over screen and its respawn offer as the game over does, without the rest of it.
    void openOffer() {
        manager().gameOverCanvas->setActive(true);
        manager().timerGameOverPanel->setActive(true);
    }
    // Builds the match scene and runs its first frame.
    void start(bool timed = false) {
        assets.timedDirectStart = timed;
        engine.scenes().switchTo(GameScene::kBuildIndex);
        engine.step();
    }

    DataAssets assets;  // before the engine: its objects point into it
    testing_support::TestEngine engine;
    engine::ScriptedInput& steering = engine.scriptedInput();
    int homeLoads = 0;
    int matchLoads = 0;

    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runFrames(static_cast<int>(s * 60.0 + 0.5)); }

    PhotonGameManager& manager() { return *PhotonGameManager::Instance; }
    Snake& player() { return *Snake::player; }
    CoinsManager& coins() { return assets.coins; }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* found = engine.find(name);
        if (!found) throw std::runtime_error("no active object named " + name);
        return *found;
    }
    engine::Button& button(const std::string& name) { return *object(name).getComponent<engine::Button>(); }
    static std::string text(const engine::Ref<engine::Text>& label) { return label ? label->text : "(none)"; }
    float progress() { return manager().progBar->getComponent<engine::Slider>()->value(); }
    bool active(const engine::Ref<engine::GameObject>& o) const { return o && o->activeInHierarchy(); }
    // Ends the life as a death would: the place and the time of death are noted, the score is stored, the game
    // over follows.
    void gameOverAt(int points) {
        player().points = points;
        manager().notePlayerDeath();
        coins().currentLevelScore = points;
        manager().OnGameOver_Event();
    }
};

class MatchTest : public ::testing::Test {
protected:
    Match match;
    engine::Engine& engine = match.engine;
};

}  // namespace match_testing
