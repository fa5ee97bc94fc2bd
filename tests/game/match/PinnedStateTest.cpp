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
    0xb84d1d6a747bb109ull, 0x7a4836641f680e7aull, 0xf12a9c53586d2364ull, 0x4558e74014a46721ull,
    0x4d73d0004d061b0full, 0x7448fa7bfb58f720ull, 0xacd9313e1f5ae338ull, 0xf1bb84a0f0ec0364ull,
    0x5c08acd1f7075470ull, 0xeaa85b8fff45e67cull, 0x0a12f399ba52b93dull, 0x914b038c085afbeaull,
    0x7f5b0c19090290d0ull, 0x07c77a64550bf47full, 0x1d4c55cf849421d4ull, 0x145985baacc83310ull,
    0x702e3609a12273ceull, 0xd05e584e188c8fc1ull, 0xd78ae8a197ab92c3ull, 0xb441d0b04d78662bull,
    0xe68dca5eb3cec521ull, 0x19fd60ffaf7e9d03ull, 0x8465809f9aeb17b3ull, 0xb31880102c3e471eull,
    0xcb77eb180e0ef31aull, 0xbada97bf16ffde33ull, 0xe43e8682651fb4eeull, 0x9e6df78fad355ec5ull,
    0x96843ddc4b937c79ull, 0xc6c7999a9cea000cull, 0xdf0ec710ec32f43aull, 0x950d73cf4e0ce91aull,
    0x74e6b29b770a338dull, 0x6582502a8a0e2a41ull, 0x892c2c648535ef86ull, 0x43b2c3fcc04f8b8dull,
    0x7aae8a53c4bf34e9ull, 0xa82e620e156db49bull, 0x069bc9a081063f72ull, 0x5bad191d13bca209ull,
    0xee84ccd684c9f510ull, 0x831a281acd135331ull, 0xc5cde8c0ccf79a02ull, 0xf097e3f7226cf351ull,
    0x4a2d7eebc2750b03ull, 0x9695a0ddd622b3dbull, 0xd6ea593cadaeea9full, 0x0ca66706a54e6461ull,
    0xecbfeb1d5da1b3d1ull, 0x755cbb4202076ce4ull, 0x7d3967e976c02c79ull, 0x7d6c5d2451dfc235ull,
    0xd6ccd35e47906fd6ull, 0xbede8263189d9043ull, 0xb54b994192cb3f2dull, 0x526b9a84c2abcf0cull,
    0xce42a9a0e06cc1d2ull, 0xcc59529170f7438eull, 0xb19610290331686dull, 0xed0abea7e79ba128ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x92d21b3d661325aaull, 0x8c03020470c200b5ull, 0xbdc4d2374b9485fcull, 0xaa25ec208256a72cull,
    0xfd705864134c0a78ull, 0xd902c17f398e15c2ull, 0x8a3eeeac78e9c35eull, 0xb9d0bb886d0898e3ull,
    0xaf0076edbe937238ull, 0xa5ca16831d2e5caeull, 0x134deab8756a509bull, 0xc56252b23b5d863dull,
    0xd9f3fa03a221205cull, 0x535cfc99eaedf7d2ull, 0x7cedfb61e9f576a4ull, 0x2b0e5b0475838f97ull,
    0xcbac66c99ad463edull, 0x7ac5ae7e7d81dddcull, 0x6ed9d0e236f76dbbull, 0xcd3844f3ac08edd2ull,
    0x01d17692371f3a37ull, 0x695aaa2cd5798122ull, 0xef7e827ecd304cfdull, 0x6bf358e7884b8dc4ull,
    0x6a0b4ff5e700edcbull, 0xfc971f6a4ab09d46ull, 0xcb36e45e1a228b7bull, 0xc8d6734d33216e7bull,
    0x2f68a6e78ff8ed4cull, 0x258427ff34913b99ull, 0x3c63e2ecf7cda837ull, 0x5418b16f14733aa0ull,
    0xfaae1aa674bcfc89ull, 0x03ad71aac4f5926bull, 0xeb055168d553701aull, 0x599872138c20bd55ull,
    0x0c8fb7db89b192c7ull, 0x0c8c77d5dc8d423eull, 0x7855e5461a38dc2eull, 0x4b61585b7b77e523ull,
    0x55c302bb28f8b1e6ull, 0xfce53b5f998341e5ull, 0xed7a96e6c03c3598ull, 0xe213e171306134f6ull,
    0x613c3c717f3f84e0ull, 0x137ecb2b4cc16f99ull, 0xfce6e00cc7d50d3eull, 0x6fd1a96cf76a9941ull,
    0xe38b423f116f78d7ull, 0x1c93ceaf604b04dfull, 0xb30ac54b2274ec2aull, 0xf8d309a25bbd1918ull,
    0x744cbbbaf6644760ull, 0x0352066da307e2e5ull, 0x48d1f7077c3b00c0ull, 0xbd33b10b57a78e62ull,
    0xd691337b5e5ac947ull, 0x924dd1a65861ee20ull, 0xad217119aa224b62ull, 0x2ff1695df7a8f014ull,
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
