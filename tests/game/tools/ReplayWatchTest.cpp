// Watching recorded matches from inside the game: the game over's WATCH plays the file of the match being
// played (kept so far, under the name the whole match later takes), the game stands still meanwhile and goes on
// as it was, nothing of the player's records is written, and the ranking's rows and the profile open the runs
// kept; a recording that is gone or damaged is a toast, never a crash.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
#include "tests/support/GameWithReplays.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::GameWithReplays;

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

// Every figure the match's HUD shows now: each text that is on screen under the HUD's canvas (length, coins,
// clock, ranking rows, booster captions) with the name of its object, and how far each booster's ring has run.
std::vector<std::string> hudFigures(engine::Engine& engine) {
    std::vector<std::string> figures;
    engine::GameObject* canvas = engine.find("InGameCanvas");
    if (!canvas) return figures;
    std::vector<engine::GameObject*> open{canvas};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (const auto* text = o->getComponent<engine::Text>(); text && !text->text.empty()) {
            figures.push_back(o->name() + " " + text->text);
        }
        if (const auto* ring = o->getComponent<engine::Image>(); ring && ring->type == engine::Image::Type::Radial) {
            figures.push_back(fmt::format("{}/{} {:.3f}",
                                          o->transform().parent() ? o->transform().parent()->gameObject().name() : "",
                                          o->name(), ring->fillAmount));
        }
        for (int k = o->transform().childCount() - 1; k >= 0; --k) {
            open.push_back(&o->transform().child(k).gameObject());
        }
    }
    return figures;
}

std::string hudText(engine::Engine& engine, const char* name) {
    engine::GameObject* o = engine.find(name);
    const auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "(none)";
}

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

// A watched match shows its own figures at each moment, never the game's (whose match is over, its snake at its
// final length, while the watch is in the middle of it): the same HUD the match showed at that frame, with the
// length the playback's own snake has. In an endless and in a timed match (whose clock is one more figure).
TEST_F(ReplayWatchTest, TheWatchedHudShowsTheWatchedMatchsOwnFiguresAtEachMoment) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "a timed match" : "an endless match");
        const fs::path folder = temp.path() / (timed ? "timed" : "endless");
        fs::create_directories(folder);
        GameWithReplays game(folder);
        engine::Engine& engine = *game.engine;
        game.assets.timedDirectStart = timed;
        engine.scenes().switchTo(GameScene::kBuildIndex);
        engine.createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 4.0;
        // What the match's HUD showed after each frame, and the length of the player's snake then.
        std::map<std::uint64_t, std::vector<std::string>> shown;
        std::map<std::uint64_t, int> points;
        ASSERT_TRUE(game.runUntil(
            [&] {
                shown[engine.time().frameCount()] = hudFigures(engine);
                if (Snake::player && !Snake::player->dieing) points[engine.time().frameCount()] = Snake::player->points;
                return game.shown(GameOverScreen::kWatchButton);
            },
            20.0));
        ASSERT_TRUE(Snake::player.get());
        const Snake* gamesSnake = Snake::player.get();
        const std::string finalLength = hudText(engine, "LengthText");

        game.press(GameOverScreen::kWatchButton);
        shown[engine.time().frameCount()] = hudFigures(engine);
        std::unique_ptr<ReplayWatch> watch = game.desk->takeWatch();
        ASSERT_TRUE(watch) << game.lastToast();
        bool sawAnotherLength = false;
        // Early, mid-life, just before the death, and the last picture; one backwards, played again from the start.
        for (const std::uint64_t frame : {std::uint64_t{60}, std::uint64_t{180}, std::uint64_t{220}, std::uint64_t{235},
                                          watch->lastShown(), std::uint64_t{150}}) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            watch->seekToFrame(frame);
            ASSERT_EQ(watch->framesPlayed(), frame);
            ASSERT_TRUE(shown.count(frame));
            engine::Engine& watched = watch->engine();  // a seek backwards makes a new one
            const std::vector<std::string> figures = hudFigures(watched);
            EXPECT_EQ(figures, shown[frame]) << "the HUD as the match showed it at that moment";
            const bool clock = std::any_of(figures.begin(), figures.end(),
                                           [](const std::string& f) { return f.rfind("GameTimer ", 0) == 0; });
            // (The game over takes the clock away.)
            if (!timed || points.count(frame)) {
                EXPECT_EQ(clock, timed) << "a timed match's clock is among the figures";
            }
            ASSERT_TRUE(Snake::player.get());
            EXPECT_NE(Snake::player.get(), gamesSnake) << "the player's snake is the playback's own";
            if (points.count(frame)) {
                EXPECT_EQ(Snake::player->points, points[frame]);
                EXPECT_EQ(hudText(watched, "LengthText"), std::to_string(Snake::player->points));
            }
            sawAnotherLength = sawAnotherLength || hudText(watched, "LengthText") != finalLength;
        }
        EXPECT_TRUE(sawAnotherLength) << "the moments chosen include a length other than the final one";
        watch.reset();
        game.desk->watchEnded();
        EXPECT_EQ(Snake::player.get(), gamesSnake) << "the game's snake is back";
        EXPECT_EQ(hudText(engine, "LengthText"), finalLength);
    }
}

}  // namespace
