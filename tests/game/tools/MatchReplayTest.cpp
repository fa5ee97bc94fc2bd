// A match recorded while the autopilot plays it and then played back in a fresh engine goes exactly as it went:
// the game's state hashes alike after every frame, and the playback ends with the report the match ended with
// (apart from the UTC times at which scores were made, which a playback makes at its own time).
// The cases cover what a recording must carry besides the steering: a life that ends and the advertisements of
// the game over, a respawn, the timed clock, measured frame times, a match begun from the menu mid-run, and one
// left for the menu.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/AdvertisementView.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SplashScene.h"
#include "game/tools/Autopilot.h"
#include "game/tools/GameStateHash.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/MatchObserver.h"
#include "game/tools/MatchPlayer.h"
#include "game/tools/MatchRecorder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Fewer frames under the sanitizers, which run some ten times slower; every case keeps what it is about.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShort = 400;
constexpr int kLong = 1100;
#else
constexpr int kShort = 600;
constexpr int kLong = 1500;
#endif

struct ReplayCase {
    const char* name;
    std::uint64_t seed;
    int firstScene;
    bool timed = false;
    std::optional<double> endLifeAt{};
    Autopilot::GameOverChoice choice = Autopilot::GameOverChoice::RespawnWithAd;
    bool measured = false;  // frame times as measured (fed here with a jitter and a hitch) rather than fixed
    int frames = kShort;
    ReplayFile::Ending ending = ReplayFile::Ending::Quit;
    int lives = 1;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// A run of the game's own scenes with the advertisement view, as the program sets one up.
class SceneRun {
public:
    explicit SceneRun(engine::EngineConfig config) : engine_(std::move(config)) {
        GameScenes::registerAll(engine_, assets_);
        engine::AdvertisementView::install(engine_);
    }
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    engine::Engine& engine() { return engine_; }
    DataAssets& assets() { return assets_; }
    std::uint64_t hash() { return GameStateHash::of(engine_, assets_); }
    void observe() {
        engine::GameObject& watcher = engine_.createObject("MatchObserver");
        engine_.world().dontDestroyOnLoad(watcher);
        watcher.addComponent<MatchObserver>().watch(assets_.statistics, assets_.coins);
    }

private:
    DataAssets assets_;  // before the engine: its objects point into it
    testing_support::TestEngine engine_;
};

std::int64_t jitteredStep(int frame) {
    if (frame == 200) return 400'000;  // a hitch, longer than a frame may last
    return 16'600 + (frame * 7 % 5) * 100;
}

class MatchReplay : public ::testing::TestWithParam<ReplayCase> {
protected:
    MatchReplay()
        : folder(fs::temp_directory_path() /
                 ("coil-match-replay-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().seed))) {
        fs::remove_all(folder);
        engine::log::setStderrEnabled(false);
    }
    ~MatchReplay() override {
        fs::remove_all(folder);
        engine::log::setStderrEnabled(true);
    }

    // Plays the case with the recorder on; the hashes of the recorded frames.
    std::vector<std::uint64_t> record() {
        const ReplayCase& c = GetParam();
        engine::EngineConfig config = testing_support::testConfig(testing_support::kFrameTime, c.seed);
        if (c.measured) config.fixedFrameTime.reset();
        SceneRun run(config);
        run.assets().timedDirectStart = c.timed;
        MatchRecorder recorder(run.engine(), run.assets(), folder);
        recorder.stateHash = [&run] { return run.hash(); };
        run.engine().scenes().switchTo(c.firstScene);
        auto& pilot = run.engine().createObject("Autopilot").addComponent<Autopilot>();
        pilot.choice = c.choice;
        run.observe();
        if (c.endLifeAt) run.engine().createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = *c.endLifeAt;
        // The first match is the case's; the autopilot may start another after it.
        recorder.saved = [this](const fs::path& file) {
            if (saved.empty()) saved = file;
        };
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < c.frames; ++i) {
            if (i + 1 == c.frames) run.engine().quit();
            if (c.measured) run.engine().time().feedMeasuredStep(jitteredStep(i));
            const bool inMatch = recorder.recording() && saved.empty();
            run.engine().step();
            if (inMatch) hashes.push_back(run.hash());
        }
        EXPECT_FALSE(recorder.recording());
        return hashes;
    }

    fs::path folder;
    fs::path saved;
};

TEST_P(MatchReplay, PlaysBackFrameForFrameAsItWasPlayed) {
    const ReplayCase& c = GetParam();
    const std::vector<std::uint64_t> recorded = record();
    ASSERT_FALSE(saved.empty()) << "the match was recorded";
    std::string error;
    const std::optional<ReplayFile> file = ReplayFile::read(saved, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->ending, c.ending);
    EXPECT_EQ(file->lives, c.lives);
    std::optional<ReplayFrames> frames = MatchPlayer::framesOf(*file);
    ASSERT_TRUE(frames);
    ASSERT_EQ(file->frameCount, recorded.size());

    const engine::EngineConfig config = MatchPlayer::configFor(*file);
    EXPECT_TRUE(config.dataFolder.empty()) << "a playback keeps everything in memory";
    SceneRun run(config);
    run.engine().scenes().registerScene(HomeScene::kBuildIndex, HomeScene::kName, [](engine::Engine&) {});
    MatchPlayer player(run.engine(), run.assets(), *file, std::move(*frames));
    player.stateHash = [&run] { return run.hash(); };
    player.begin();
    run.observe();
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_FALSE(player.finished());
        player.step();
        ASSERT_EQ(run.hash(), recorded[i]) << "the playback parts from the match at frame " << i + 1;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.firstDifference());
    ASSERT_TRUE(player.report());
    EXPECT_EQ(MatchPlayer::gameplayOf(*player.report()), MatchPlayer::gameplayOf(nlohmann::json::parse(file->report)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchReplay,
    ::testing::Values(ReplayCase{"EndlessFromItsStart", 21, GameScene::kBuildIndex},
                      ReplayCase{"ALifeEndsTheAdvertisementsShowAndTheSnakeRespawns", 22, GameScene::kBuildIndex, false,
                                 1.0, Autopilot::GameOverChoice::RespawnWithAd, false, kLong, ReplayFile::Ending::Quit,
                                 2},
                      ReplayCase{"TimedFromItsStart", 23, GameScene::kBuildIndex, true},
                      ReplayCase{"MeasuredFrameTimes", 24, GameScene::kBuildIndex, false, std::nullopt,
                                 Autopilot::GameOverChoice::RespawnWithAd, true},
                      ReplayCase{"BegunFromTheMenuMidRun", 25, SplashScene::kBuildIndex, false, std::nullopt,
                                 Autopilot::GameOverChoice::RespawnWithAd, false, kLong},
                      ReplayCase{"LeftForTheMenu", 26, GameScene::kBuildIndex, false, 1.0,
                                 Autopilot::GameOverChoice::Leave, false, 900, ReplayFile::Ending::Left}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

}  // namespace
