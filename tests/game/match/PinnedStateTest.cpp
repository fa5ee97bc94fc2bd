// Seeded matches played by the autopilot, headless at a fixed 1/60 s, must go exactly as they went when the values
// below were taken: the state's hash every 600 frames (10 s) for 10 minutes of an endless and a timed match. A
// change that alters how the game plays (not only how fast) shows here as the first 10 s that differ.
//
// To take new values, run the test with COIL_PRINT_PINNED_HASHES=1 and paste what it prints; do so only for a
// change that is meant to alter play, and say so in its commit.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/ManualClock.h"
#include "game/arena/Snake.h"
#include "game/food/FoodManager.h"
#include "game/food/GroupedFood.h"
#include "game/match/Autopilot.h"
#include "game/match/MatchObserver.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/GameStateHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr int kFramesPerHash = 600;
constexpr std::int64_t kPinnedDay = 1780315200000;  // 2026-06-01 12:00 UTC

// The sanitizer build runs some ten times slower: there the first minute of each match is checked (the same
// values), the whole ten minutes in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kHashesChecked = 6;
#else
constexpr std::size_t kHashesChecked = 60;
#endif

// The program's own scenes and records, the match started directly (as --scene GameScene does), the autopilot
// playing and the match observer counting, as in a --autopilot --report run.
class SeededMatch {
public:
    SeededMatch(std::uint64_t seed, bool timed) : engine_(configFor(seed)) {
        // The gift calendar and the records' dates read the UTC clock: a fixed day keeps them the same.
        engine_.setClock(std::make_unique<engine::ManualClock>(kPinnedDay));
        GameScenes::releaseStatics();
        engine::log::setStderrEnabled(false);
        assets_.timedDirectStart = timed;
        GameArt::install(engine_);
        GameScenes::registerAll(engine_, assets_);
        engine_.scenes().switchTo(GameScene::kBuildIndex);
        engine_.createObject("Autopilot").addComponent<Autopilot>();
        engine::GameObject& watcher = engine_.createObject("MatchObserver");
        engine_.world().dontDestroyOnLoad(watcher);
        watcher.addComponent<MatchObserver>().watch(assets_.statistics, assets_.coins);
    }
    ~SeededMatch() {
        GameScenes::releaseStatics();
        engine::log::setStderrEnabled(true);
    }
    SeededMatch(const SeededMatch&) = delete;
    SeededMatch& operator=(const SeededMatch&) = delete;

    std::vector<std::uint64_t> hashes(std::size_t count) {
        std::vector<std::uint64_t> out;
        for (std::size_t i = 0; i < count; ++i) {
            engine_.runFrames(kFramesPerHash);
            out.push_back(GameStateHash::of(engine_, assets_));
        }
        return out;
    }

    engine::Engine& engine() { return engine_; }
    DataAssets& assets() { return assets_; }

private:
    static engine::EngineConfig configFor(std::uint64_t seed) {
        engine::EngineConfig config;
        config.fixedFrameTime = 1.0 / 60.0;
        config.seed = seed;
        return config;
    }

    DataAssets assets_;  // before the engine: its objects point into it
    engine::Engine engine_;
};

struct PinnedCase {
    const char* name;
    std::uint64_t seed;
    bool timed;
    std::vector<std::uint64_t> expected;  // one per 600 frames, 60 in all
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const PinnedCase& c, std::ostream* out) { *out << c.name; }

class PinnedState : public ::testing::TestWithParam<PinnedCase> {};

TEST_P(PinnedState, EveryTenSecondsOfTheMatchHashAsTheyDidWhenPinned) {
    const PinnedCase& c = GetParam();
    const bool printing = std::getenv("COIL_PRINT_PINNED_HASHES") != nullptr;
    const std::size_t count = printing ? c.expected.size() : std::min(kHashesChecked, c.expected.size());
    SeededMatch match(c.seed, c.timed);
    const std::vector<std::uint64_t> got = match.hashes(printing ? 60 : count);
    if (printing) {
        std::printf("%s:\n", c.name);
        for (std::size_t i = 0; i < got.size(); ++i) {
            std::printf("0x%016llxull,%s", static_cast<unsigned long long>(got[i]), i % 4 == 3 ? "\n" : " ");
        }
        std::printf("\n");
        return;
    }
    ASSERT_EQ(c.expected.size(), 60u) << "ten minutes, one value per 10 s";
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(got[i], c.expected[i]) << "the game state first differs in the 10 s ending at frame "
                                         << (i + 1) * kFramesPerHash;
    }
}

TEST(PinnedStateHash, SeesEveryPartOfTheStateAndChangesNothingByReading) {
    SeededMatch match(5, false);
    match.hashes(1);
    engine::Engine& engine = match.engine();
    const std::uint64_t before = GameStateHash::of(engine, match.assets());
    EXPECT_EQ(GameStateHash::of(engine, match.assets()), before) << "reading twice reads the same";
    EXPECT_NE(GameStateHash::of(engine), before) << "the records are part of the full hash";

    ASSERT_TRUE(Snake::player && Snake::player->snakePieces.size() > 3);
    engine::Transform& tail = Snake::player->snakePieces.back()->transform();
    const glm::vec3 tailAt = tail.position();
    tail.setPosition(tailAt + glm::vec3(0.0f, 0.0f, 0.001f));
    EXPECT_NE(GameStateHash::of(engine, match.assets()), before) << "a segment's position";
    tail.setPosition(tailAt);
    EXPECT_EQ(GameStateHash::of(engine, match.assets()), before);

    Snake::player->points += 1;
    EXPECT_NE(GameStateHash::of(engine, match.assets()), before) << "a snake's points";
    Snake::player->points -= 1;

    ASSERT_TRUE(FoodManager::instance);
    engine::GameObject* item = nullptr;
    for (const auto& entry : FoodManager::instance->foodPool) {
        if (entry && entry->activeInHierarchy() && !entry->getComponent<GroupedFood>()) item = entry.get();
    }
    ASSERT_NE(item, nullptr);
    const glm::vec3 itemAt = item->transform().position();
    item->transform().setPosition(itemAt + glm::vec3(0.01f, 0.0f, 0.0f));
    EXPECT_NE(GameStateHash::of(engine, match.assets()), before) << "a food item's position";
    item->transform().setPosition(itemAt);

    match.assets().coins.persistantCoins += 1;
    EXPECT_NE(GameStateHash::of(engine, match.assets()), before) << "the coin balance";
    match.assets().coins.persistantCoins -= 1;
    match.assets().statistics.itemsEaten += 1;
    EXPECT_NE(GameStateHash::of(engine, match.assets()), before) << "the run's counters";
    match.assets().statistics.itemsEaten -= 1;
    EXPECT_EQ(GameStateHash::of(engine, match.assets()), before);
}

const std::vector<std::uint64_t> kEndless = {
    0x5c2421dd7fc992a8ull, 0x9adc30cf7048d168ull, 0x339c2b3b72eb9a20ull, 0x435512ce5dc899b6ull,
    0x7a9cc4b5fda14ac7ull, 0xe0169192df176d6bull, 0xae4d04a3c50ab4a7ull, 0x61a37374bee5eb91ull,
    0xc48fb78977cdc1e0ull, 0x18804f713827f02bull, 0x3e1cdf538b9debb7ull, 0x79350cfe3ac293b3ull,
    0x6203df0f651df6caull, 0xa7fb6ceedfc58b0cull, 0xfbadcd03c90ef901ull, 0x1bca391dbe56f34eull,
    0xb6609591b405fa08ull, 0x5d71086bea7bfac4ull, 0xeb34bf3969df6dd5ull, 0x9c75b20dabab0094ull,
    0x590c1833914e0086ull, 0x4f7d884c5e94ff12ull, 0xc2e13a8271a5854aull, 0x2f67998c22dd77eeull,
    0xf46f1647d68f4537ull, 0xdb67a1100c1a8695ull, 0x6239b5cbda74b793ull, 0x615361dcc48d1520ull,
    0xa0978e573295fc06ull, 0x3fbdcaf9f284ca4eull, 0x2b54e9a6554583e5ull, 0x30f2f0d1089773d8ull,
    0x16581ca6ff1e6c98ull, 0x853bd2f7d8e9867dull, 0x25973fe1d0ceaaacull, 0x90c90360a62d394aull,
    0xd6849f6fef838072ull, 0x95624e10026f85dfull, 0x6d0cd17c25eb9859ull, 0x21a25d1e33a7aaeaull,
    0x1dff9006d5b16264ull, 0x7b462645eef06522ull, 0x28104b7de8c28d8cull, 0x300c601560dacc69ull,
    0x8f64e012ca369fccull, 0x9418fca7b0c21fcdull, 0xeb35433a3693d60bull, 0x2970af4cd207157full,
    0x29bf7cd884425fbaull, 0xe7b3c6816717ab22ull, 0x98df38e16f997953ull, 0x90fb69927d93659aull,
    0x672bd7fa02a6bd4bull, 0x68e2d875e50ffe75ull, 0x785a919d4d79c5dfull, 0x23e4838a8151a699ull,
    0x273b1a390f586d1full, 0x783111ac1ddc730bull, 0xaa25a3e92fa96b88ull, 0x35d51b635594df37ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x8e30b1b2b0d16725ull, 0x8e13c3c6252a8d75ull, 0xcc0887a8e3324413ull, 0x7d93a7c6db7b3ca3ull,
    0x17a3514fe280f9c4ull, 0x5d899fb65584c969ull, 0x4a6325c7e79518dfull, 0x2b6f973c19ca6668ull,
    0xf58631b304eff89bull, 0xcc30249cfd52bfd0ull, 0xdb74508335e9c223ull, 0xcc494df61f2ccf06ull,
    0xfa3b932a13853ce4ull, 0xe6f9eedc92d621e0ull, 0x7cad3bf71c1e546full, 0xa6e1a12b1dff96f1ull,
    0x4f32e87f360192dbull, 0x6c287e9ffd88b73cull, 0xdfe6ee5011bddeefull, 0xfbb08a6f97576061ull,
    0x302b7de52b5fd2f7ull, 0xefdcce6927e4c0bbull, 0xe29fcee64d8e7be9ull, 0x274ede76a2920910ull,
    0xcba2f549f7f62ccdull, 0xcf38bc6ae04fd558ull, 0x5e147346a6680664ull, 0x2d78c6d627ca37b6ull,
    0x489019fd1e157607ull, 0x41ab84a187aaf34aull, 0x74bde2e5ff25cfd9ull, 0x0622008dd05e456eull,
    0x2e91d5d3d25bb03aull, 0x5d82426b775977dfull, 0xd3b561a334ac3e46ull, 0xd8c8a2b0509e5cfdull,
    0xf86cc6a457849d8cull, 0x2c9432f12b479d87ull, 0xa4800ca3625d4f16ull, 0xa3e3cc747295a67eull,
    0xdf727e896de649ddull, 0xecdcc38616ba6093ull, 0xc5e86eeedea99b3eull, 0x98758b91978b7a8dull,
    0x5793ce83a34f1571ull, 0xc5aed76708c7dfe8ull, 0x6589484fd89c7075ull, 0x4856af9e2b81383dull,
    0x0bf2fa2961a83734ull, 0xfa936489f05c5eaeull, 0x6066ceaa5d1b891cull, 0xbef70908add76fb8ull,
    0x03f0856f165eb4cfull, 0xc423f7f372bff0daull, 0x497777020205b9daull, 0xaabeb80c85a00d0eull,
    0x16dfef33b1656e3full, 0x9b87ea6383256da3ull, 0x52cb5828494f4c7cull, 0x17974a56c4aef075ull,
};

// The pinned values show that a seed repeats; another seed must give another game.
TEST(PinnedStateHash, TellsTwoSeedsApart) {
    EXPECT_NE(SeededMatch(8, false).hashes(1), std::vector<std::uint64_t>{kEndless.front()});
}

INSTANTIATE_TEST_SUITE_P(Matches, PinnedState,
                         ::testing::Values(PinnedCase{"Endless", 7, false, kEndless},
                                           PinnedCase{"Timed", 3, true, kTimed}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
