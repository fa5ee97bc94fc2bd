#pragma once
// The game as the program runs it, with its replays: a test engine on a data folder of its own, the match
// recorder, and the desk the WATCH buttons ask; helpers to play a match to its game over and to press as a tool
// does.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Toasts.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameOverScreen.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/GameStateHash.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/MatchRecorder.h"
#include "game/tools/ReplayDesk.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

class GameWithReplays {
public:
    explicit GameWithReplays(const std::filesystem::path& folder) : folder_(folder) {
        engine::EngineConfig config = testConfig();
        config.dataFolder = folder;
        engine = std::make_unique<TestEngine>(config);
        engine->deployment().localAds.offline = true;  // no advertisement covers the game over
        GameScenes::registerAll(*engine, assets);
        recorder = std::make_unique<MatchRecorder>(*engine, assets, folder / "replays");
        recorder->stateHash = [this] { return GameStateHash::of(*engine, assets); };
        desk = std::make_unique<ReplayDesk>(*engine, folder / "replays", recorder.get());
        assets.replays = desk.get();
    }
    ~GameWithReplays() {
        recorder.reset();  // before the engine it records
        engine.reset();
    }
    GameWithReplays(const GameWithReplays&) = delete;
    GameWithReplays& operator=(const GameWithReplays&) = delete;

    // A match whose life ends after a second, up to its game over.
    void playToGameOver() {
        engine->scenes().switchTo(GameScene::kBuildIndex);
        engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 1.0;
        ASSERT_TRUE(runUntil([this] { return shown(GameOverScreen::kWatchButton); }, 20.0));
    }
    template <class Condition>
    bool runUntil(Condition done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) engine->step();
        return done();
    }
    bool shown(const std::string& name) {
        engine::GameObject* o = engine->find(name);
        return o && o->activeInHierarchy();
    }
    // A press asked for as a tool asks (the recorder keeps it), carried out in the next frame.
    void press(const std::string& name) {
        engine::GameObject* o = engine->find(name);
        ASSERT_TRUE(o) << name;
        ASSERT_TRUE(engine->ui().requestPress(*o)) << name;
        engine->step();
    }
    std::string lastToast() const {
        const auto& h = engine->toasts().history();
        return h.empty() ? "" : h.back();
    }

    std::filesystem::path folder_;
    DataAssets assets;  // before the engine: its objects point into it
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<MatchRecorder> recorder;
    std::unique_ptr<ReplayDesk> desk;
};

}  // namespace testing_support
