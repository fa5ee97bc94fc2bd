// Watching recorded matches from inside the game: the game over's WATCH plays the file of the match being
// played (kept so far, under the name the whole match later takes), the game stands still meanwhile and goes on
// as it was, nothing of the player's records is written, and the ranking's rows and the profile open the runs
// kept; a recording that is gone or damaged is a toast, never a crash.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/Snake.h"
#include "game/frontend/ReplayButton.h"
#include "game/match/PhotonGameManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameOverScreen.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuInfoPanels.h"
#include "game/tools/GameStateHash.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/MatchRecorder.h"
#include "game/tools/ReplayDesk.h"
#include "game/tools/ReplayWatch.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// Every file of the data folder but the replays, by name, with its bytes.
std::map<std::string, std::string> recordsIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), folder).string();
        if (name.rfind("replays", 0) == 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The game as the program runs it: a data folder, the recorder, the desk the WATCH buttons ask.
class GameWithReplays {
public:
    explicit GameWithReplays(const fs::path& folder) : folder_(folder) {
        engine::EngineConfig config = testing_support::testConfig();
        config.dataFolder = folder;
        engine = std::make_unique<testing_support::TestEngine>(config);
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

    fs::path folder_;
    DataAssets assets;  // before the engine: its objects point into it
    std::unique_ptr<testing_support::TestEngine> engine;
    std::unique_ptr<MatchRecorder> recorder;
    std::unique_ptr<ReplayDesk> desk;
};

class ReplayWatchTest : public ::testing::Test {
protected:
    progress_test::TempFolder temp;
};

TEST_F(ReplayWatchTest, WatchAtTheGameOverPlaysTheMatchSoFarWhileTheGameWaitsAndWritesNoRecord) {
    GameWithReplays game(temp.path());
    game.playToGameOver();
    engine::Engine& engine = *game.engine;
    engine::Ref<PhotonGameManager> manager = PhotonGameManager::Instance;
    ASSERT_TRUE(manager);

    game.press(GameOverScreen::kWatchButton);
    ASSERT_TRUE(game.desk->watchWaiting()) << game.lastToast();
    ASSERT_TRUE(game.desk->lastAsked());
    const fs::path file = *game.desk->lastAsked();
    EXPECT_EQ(file.parent_path(), temp.path() / "replays");
    std::string error;
    const auto soFar = ReplayFile::read(file, error);
    ASSERT_TRUE(soFar) << error;
    EXPECT_EQ(soFar->ending, ReplayFile::Ending::SoFar);
    EXPECT_EQ(soFar->frameCount, engine.time().frameCount()) << "every frame of the match up to the press";

    const auto records = recordsIn(temp.path());
    const std::uint64_t frame = engine.time().frameCount();
    const std::uint64_t state = GameStateHash::of(engine, game.assets);
    const int coins = game.assets.coins.persistantCoins, games = game.assets.coins.totalGamesPlayed;
    {
        std::unique_ptr<ReplayWatch> watch = game.desk->takeWatch();
        ASSERT_TRUE(watch);
        EXPECT_FALSE(game.desk->watchWaiting()) << "handed over once";
        EXPECT_FALSE(PhotonGameManager::Instance == manager) << "the watched match has its own manager";
        // The controls work as the replay command's: speeds, pause, seeking both ways, and the way back.
        watch->setSpeed(4.0f);
        for (int i = 0; i < 30; ++i) watch->advance(1.0 / 60.0);
        EXPECT_EQ(watch->framesPlayed(), 120u) << "half a second at 4x";
        watch->togglePause();
        watch->advance(10.0);
        EXPECT_EQ(watch->framesPlayed(), 120u) << "paused";
        watch->seekToSeconds(0.25);
        EXPECT_EQ(watch->framesPlayed(), 15u) << "a seek backwards plays it again from the start";
        watch->seekToFrame(watch->frameCount());
        EXPECT_TRUE(watch->atEnd());
        EXPECT_EQ(watch->frameCount(), soFar->frameCount);
        // The press on WATCH is in the file too: without a desk, the playback's WATCH does nothing.
        EXPECT_FALSE(watch->playback().player().firstDifference()) << "played back as it was played";
        ASSERT_TRUE(watch->playback().player().report());
        EXPECT_EQ(MatchPlayer::gameplayOf(*watch->playback().player().report()),
                  MatchPlayer::gameplayOf(nlohmann::json::parse(soFar->report)));
        watch->close();
        EXPECT_TRUE(watch->closed());
    }
    game.desk->watchEnded();

    EXPECT_TRUE(PhotonGameManager::Instance == manager) << "the game's own fields are back";
    EXPECT_EQ(engine.time().frameCount(), frame) << "the game stood still";
    EXPECT_EQ(GameStateHash::of(engine, game.assets), state);
    EXPECT_EQ(recordsIn(temp.path()), records) << "watching writes none of the player's records";
    EXPECT_EQ(game.assets.coins.persistantCoins, coins);
    EXPECT_EQ(game.assets.coins.totalGamesPlayed, games);

    // The game goes on: the match is left, and its whole recording replaces what was kept of it.
    game.press("LeaveButton");
    ASSERT_TRUE(game.runUntil([&] { return engine.scenes().activeScene().name == "Home"; }, 5.0));
    ASSERT_TRUE(game.recorder->lastSaved());
    const auto kept = game.desk->folder().list();
    ASSERT_EQ(kept.size(), 1u) << "one file for the match";
    EXPECT_EQ(kept.front().file, *game.recorder->lastSaved());
    EXPECT_EQ(kept.front().number, ReplayFolder::parseName(file.filename().string())->number);
    const auto whole = ReplayFile::read(kept.front().file, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->ending, ReplayFile::Ending::Left);
    EXPECT_GT(whole->frameCount, soFar->frameCount);
    // Its run in the local leaderboard opens it.
    const auto runs = engine.gameServices().topRuns(10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().recording, kept.front().file.filename().string());
}

TEST_F(ReplayWatchTest, TheRankingsRowsAndTheProfileOpenTheRunsKeptAndAGoneOrDamagedOneIsAToast) {
    GameWithReplays game(temp.path());
    game.playToGameOver();
    game.press("LeaveButton");
    engine::Engine& engine = *game.engine;
    ASSERT_TRUE(game.runUntil([&] { return engine.scenes().activeScene().name == "Home"; }, 5.0));
    ASSERT_TRUE(game.recorder->lastSaved());
    const fs::path file = *game.recorder->lastSaved();

    // The profile's WATCH opens the best run kept.
    game.press("ProfileButton");
    ASSERT_TRUE(game.shown(MenuInfoPanels::kWatchBestButton));
    auto* best = engine.find(MenuInfoPanels::kWatchBestButton)->getComponent<ReplayButton>();
    ASSERT_TRUE(best);
    EXPECT_TRUE(best->canWatch());
    game.press(MenuInfoPanels::kWatchBestButton);
    EXPECT_TRUE(game.desk->watchWaiting());
    EXPECT_EQ(game.desk->lastAsked(), file);
    game.desk->takeWatch().reset();

    game.press("ProfileClose");

    game.press("RankButton");
    ASSERT_TRUE(game.shown("Run1"));
    auto* row = engine.find("Run1")->getComponent<ReplayButton>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->recording, file.filename().string());
    EXPECT_TRUE(engine.find("Run1")->getComponent<engine::Button>()->interactable());
    EXPECT_EQ(row->caption->text, ReplayButton::kWatchText);
    game.press("Run1");
    ASSERT_TRUE(game.desk->watchWaiting());
    EXPECT_EQ(game.desk->lastAsked(), file);
    {
        // The match was left for the menu, whose scene a playback leaves empty: the watch ends on the frame
        // before, the match's last picture.
        std::unique_ptr<ReplayWatch> watch = game.desk->takeWatch();
        watch->seekToFrame(watch->frameCount());
        EXPECT_TRUE(watch->atEnd());
        EXPECT_EQ(watch->framesPlayed() + 1, watch->frameCount());
        EXPECT_EQ(watch->engine().scenes().activeScene().name, GameScene::kName);
        watch->advance(5.0);
        EXPECT_EQ(watch->framesPlayed() + 1, watch->frameCount()) << "nothing plays past the end";
        watch->playOut();
        EXPECT_TRUE(watch->playback().player().finished());
        EXPECT_FALSE(watch->playback().player().firstDifference());
    }
    game.desk->watchEnded();

    // A damaged file: the press is a toast and nothing is watched.
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        const auto middle = static_cast<std::streamoff>(fs::file_size(file) / 2);
        f.seekg(middle);
        const char byte = static_cast<char>(f.get());
        f.seekp(middle);
        f.put(static_cast<char>(byte ^ 0x10));
    }
    game.press("Run1");
    EXPECT_FALSE(game.desk->watchWaiting());
    EXPECT_NE(game.lastToast().find("cannot be watched"), std::string::npos) << game.lastToast();

    // A file that is gone: the row says so and cannot be pressed; a press that comes anyway is a toast.
    fs::remove(file);
    row->refresh();
    EXPECT_EQ(row->caption->text, ReplayButton::kNothingText);
    EXPECT_FALSE(engine.find("Run1")->getComponent<engine::Button>()->interactable());
    row->watch();
    EXPECT_FALSE(game.desk->watchWaiting());
    EXPECT_NE(game.lastToast().find("no longer kept"), std::string::npos) << game.lastToast();
    EXPECT_FALSE(best->canWatch()) << "no run kept: the profile has nothing to watch";
}

}  // namespace
