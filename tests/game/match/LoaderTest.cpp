// The scene loader: wall-clock waits, the progress bar's steps and the earliest activation.
#include "tests/support/MatchFixture.h"

#include "engine/ui/Slider.h"

#include <vector>

namespace {

using match_testing::Match;

// One pace at which the loader is run. The frame time is in seconds and goes to the match's
// constructor, so 0.3 means few, long steps.
struct LoaderCase {
    const char* name;
    double frameTime;
    bool gameTimeHeld;  // a full-screen advertisement or the pause holds game time: the loader goes on
};

class Loader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, NeverActivatesBeforeOnePointOneSecondsAndMovesItsBarAtMostEvery100Milliseconds) {
    const LoaderCase& c = GetParam();
    Match match(c.frameTime);
    match.start();
    // Owned here: the manager and its loader go with the scene they load away, and are read after that.
    const engine::OwningRef<PhotonGameManager> manager(PhotonGameManager::Instance);
    PhotonGameManager& m = *manager;
    const engine::OwningRef<engine::GameObject> barObject(m.progBar);
    const engine::OwningRef<engine::GameObject> loaderCanvas(m.loaderCanvas);
    engine::Slider& bar = *barObject->getComponent<engine::Slider>();
    std::vector<double> moves;
    // Both clocks in this test are real time since startup, since game time stands still in the
    // held case and would show no gaps at all.
    bar.onValueChanged.addListener([&](float) { moves.push_back(match.engine.time().realtimeSinceStartup()); });
    double activatedAt = -1.0;
    // The -1 set before means not activated yet, and the stepping loop ends as soon as this
    // handler replaces it.
    auto loaded = match.engine.scenes().sceneLoaded.subscribe(
        [&](const engine::SceneInfo&) { activatedAt = match.engine.time().realtimeSinceStartup(); });
    if (c.gameTimeHeld) match.engine.time().holdGameTime();

    const double started = match.engine.time().realtimeSinceStartup();
    m.goToGameplay("GameScene");
    EXPECT_TRUE(m.loaderCanvas->activeSelf());
    EXPECT_EQ(bar.value(), 0.0f);
    // The bound turns a load that never finishes into a failed assertion instead of an endless
    // test.
    for (int i = 0; i < 600 && activatedAt < 0.0; ++i) match.engine.step();
    if (c.gameTimeHeld) match.engine.time().releaseGameTime();

    ASSERT_GE(activatedAt, 0.0) << "the scene was activated";
    EXPECT_GE(activatedAt - started, 1.1 - 1e-9);
    // The slack grows with the frame time, as activation can fall only on a frame: at 0.3 s the
    // first frame past 1.1 s is at 1.2 s, and the limit is 1.1 + 0.6 + 0.1 = 1.8 s.
    EXPECT_LT(activatedAt - started, 1.1 + 2 * c.frameTime + 0.1) << "and not much later";
    ASSERT_FALSE(moves.empty());
    EXPECT_GE(moves.front() - started, 0.1 - 1e-9) << "the first step waits 100 ms";
    // The small tolerance absorbs rounding in the summed frame times.
    for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_GE(moves[i] - moves[i - 1], 0.1 - 1e-9);
    EXPECT_FLOAT_EQ(bar.value(), 0.9f) << "while held back the load reports 0.9";
    EXPECT_FALSE(loaderCanvas->activeSelf()) << "the overlay goes with the activation";
    // The start of the match counts as the first load, the reload as the second.
    EXPECT_EQ(match.matchLoads, 2);
}

INSTANTIATE_TEST_SUITE_P(Frames, Loader,
                         ::testing::Values(LoaderCase{"SixtyPerSecond", 1.0 / 60.0, false},
                                           LoaderCase{"TwentyPerSecond", 0.05, false}, LoaderCase{"Slow", 0.3, false},
                                           LoaderCase{"GameTimeHeld", 1.0 / 60.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoaderErrors, AnUnknownSceneIsAnErrorLineAndTheLoaderStaysHidden) {
    Match match;
    match.start();
    // Captured after the start, so the single error counted comes from the request for the unknown
    // scene.
    engine::LogCapture log;
    match.manager().goToGameplay("Nowhere");
    EXPECT_FALSE(match.manager().loaderCanvas->activeSelf());
    EXPECT_FALSE(match.manager().isLoading());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
