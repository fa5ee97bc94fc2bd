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
    0x66dadd1734ae976bull, 0x0d64ed290cc37191ull, 0x55b3349d4e11db7eull, 0x09a1818dc167e63bull,
    0xf68d7e75a9151f54ull, 0xa5074d6c4c9da4fdull, 0x5b5eb424e8c27865ull, 0xbe439b65c42f820cull,
    0x865fe2ef5fe6b793ull, 0x85d5437632c2e825ull, 0x1809dd532a0d8898ull, 0xe355fb46c77462bdull,
    0x17409746010d5b32ull, 0xf7e8da6c859422c0ull, 0x233ab53753975a24ull, 0x6c1f19559982599full,
    0xe69068f889053e3full, 0xad1ca1dda838ba89ull, 0x502d9b6e043cbc8eull, 0xe0f29f2b831b33e7ull,
    0xd7d5e6eaed6fa5f1ull, 0x3ec59e83338f499aull, 0x30a56ee5f56e75b5ull, 0x0ab9a884b14cbc42ull,
    0x313ff98175fe0763ull, 0x9298127dd0a6afa0ull, 0x58cb2be52b242d92ull, 0x08c4b72aa2cb1654ull,
    0xc210d94fe031b047ull, 0x27a88971b6068d31ull, 0xc663185ad8e1aeddull, 0x126f267b7de49928ull,
    0x5b928ebd434289d1ull, 0xcd0981f86f5853caull, 0xdec7db4e10b83280ull, 0xdf432db37720c0e4ull,
    0xee9e3ab59e7ad776ull, 0x3bbe49ade8e3f702ull, 0x280f34c0cbd40f8cull, 0xb11cd5c73674e840ull,
    0xc5cd7b2aa82a5d3full, 0xe90ca05155cd58b2ull, 0xe196923ae4f302aaull, 0xe6b16bddc6c9e10bull,
    0x30ffa5210fee0e8eull, 0xa94090b9c9127bcdull, 0xc55c955dfff35a06ull, 0x57a31bdb276c83abull,
    0x8a2cc34c7558f748ull, 0x897d58c87037a46dull, 0x1206de4734cdfb04ull, 0x54d65eee49e9fe15ull,
    0x28a6d3aa1727c34bull, 0x131713aea939c351ull, 0x1badc94de0665d97ull, 0x9926ad222758c1e8ull,
    0x01e94d15826ce485ull, 0xac9b7c4e0fa0eedbull, 0x196e2ed292f2dfcfull, 0x7f122384aa8369efull,
};

const std::vector<std::uint64_t> kTimed = {
    0xdc3fe329d9512c23ull, 0xc6952f03a13f5cdbull, 0x985e1c6a4f49cc2cull, 0x8f3d919b7e60b588ull,
    0x797218a5fe0399b7ull, 0x5abed60106b04aeaull, 0x0a30e4a8b1997ba2ull, 0xba779f0314558996ull,
    0xb6ed403c93c942fdull, 0xfe86ab8b1f2dcc57ull, 0xe7ec6d50189f2371ull, 0x5dbcefa244ff7907ull,
    0xe7858d57258406c1ull, 0xf14ad0228cbaad22ull, 0x509addbd83db96d5ull, 0xe165d3c9da75de54ull,
    0xa0e7b5c6f69ebb7aull, 0xd1df64c23cd77c31ull, 0x9234108e3dfb6ec6ull, 0x0e3934665f8d3721ull,
    0x2bd1c2e98b6e2823ull, 0xa8f8be613bc14bdaull, 0xea2590b638a5918dull, 0xacd2599ef6f82763ull,
    0xcae926559cc24634ull, 0xa30a35d5ed12dafeull, 0x5f1ba0a3e575b45full, 0xb1d7d5f77de4e794ull,
    0x066b2336b4c6b046ull, 0xb6a6fc1913059b47ull, 0x5c83347ad9b29249ull, 0x3a30f64f8f6ecddfull,
    0xd91a0229cbf41446ull, 0xa9603f1fb4a66808ull, 0xb3e0d9cebf67be67ull, 0xab8bde823baffd5cull,
    0x8ed57545e0afe58bull, 0xd492b0ff23d2e7e5ull, 0x20902e4c21da74adull, 0x24ea3375432473f2ull,
    0x5cac69e9bf2c1cb8ull, 0x6e8fd22c64611174ull, 0x7a8159ea40ac5996ull, 0xb4c893e2c5ef01ecull,
    0xc03f0baccf547ad2ull, 0xb193e87b3ab1b68cull, 0xc7e1707522aa5b1dull, 0x42da752d0fe0aaeaull,
    0xc28b6f41eb7f6b08ull, 0x6a60b8c775a1cbe2ull, 0x492e5a590a30ddadull, 0xef8d891b5a775511ull,
    0x969006339e82d16bull, 0x88163b7ed37f11c5ull, 0x446e538ebfd1ed94ull, 0xe35ce97873aeb80full,
    0x480ddd8f714ec6b8ull, 0x6a9e1f8b6ea9e0bcull, 0xda81e07998cbdab1ull, 0x577f872854c05c7cull,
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
