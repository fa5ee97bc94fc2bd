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
    0x867a13d829b90dbaull, 0x789611f7a9eb392bull, 0x03ada6f9f438c0f5ull, 0xbcf3490f71d12c13ull,
    0x15cecf468e815cceull, 0x4e2ae0496a0df50eull, 0xd9c0024bb0bc8c6full, 0xa54fff5497d2c44bull,
    0x83472787bfccc7e2ull, 0xd3f522810cf393faull, 0x5e2324c0ac7bd6f4ull, 0x88d91011cbbef4ccull,
    0xf3234598c5c6161bull, 0x3b03142b173094cbull, 0x2a440d6806c369acull, 0xc4c0d1a9d9bc9a86ull,
    0xc478ccd9fc601babull, 0x2ee2e5c3d6185e2cull, 0x0f08511c6cb0d31aull, 0x2c32cf8cfd30a0d0ull,
    0x9cf0b32799d7c404ull, 0x066ebfe2a3eb82e0ull, 0x74a8f419d39c5b82ull, 0x5f733ebf86d2a987ull,
    0xedf6e274e80068c3ull, 0xc8eb228727f514d7ull, 0xdc641424cc11d42dull, 0xeec8cd8042919612ull,
    0xe1fe73679f7532aeull, 0x483eb129baa66538ull, 0xaff43ff0ccaf1ea6ull, 0x4c5e32a246e62861ull,
    0xb4476c9b4d51b54aull, 0x2cdb3604527dc955ull, 0x918ee2e92b8f933cull, 0x0d48444875c5661bull,
    0xf0d05ba0a0e5583bull, 0x29eb7324deafc621ull, 0xba1743155f5b0ae8ull, 0x92d1598b2449d627ull,
    0x346a04a21c92eae2ull, 0x1348f646be4da1ebull, 0x45fd11db2e0d92bdull, 0xff3fcf92cae0216full,
    0x94491b2ea34237daull, 0x67b876d7f4932205ull, 0xebf4f5735f649a64ull, 0x86e378bc98360acbull,
    0xd7580ad5a99b134eull, 0x86370f3c9f49798eull, 0x72136cd585fce53full, 0xed42af9d0e8a03d4ull,
    0x82bac903c296889aull, 0x3640d01933f583d7ull, 0xb101408500282352ull, 0xc207e2e0e51e43b2ull,
    0xbb03485f4541b1f6ull, 0xab5f7c3ae92665acull, 0x2e04a50ff509f2f2ull, 0x23e4653272bf015full,
};

const std::vector<std::uint64_t> kTimed = {
    0xfb47359457753cc2ull, 0x4370958a4446338cull, 0x7dcfd52cccf197d4ull, 0xa6b8b938e0197569ull,
    0x604c02eae919cd5aull, 0x8813dd65673f49c6ull, 0xe6f1a9bcb28946b8ull, 0x67ce972dd5e7d83bull,
    0xd4b429e4791523caull, 0x68194d64663e03eaull, 0x3144bfc9ea7d134dull, 0xdc4da1f946bc4e87ull,
    0x270adcfb17cc5f5eull, 0xce6e39b3a89195efull, 0xbbf902497c64d4aaull, 0xfced5a4bb662b0faull,
    0xa6a3c6c858e37576ull, 0x9153d672a399935full, 0xb5d1283c496dc2c0ull, 0x655e99cfa65b2486ull,
    0x71f7f30b9dd45fb1ull, 0x241c90d9097a90c4ull, 0x12045552fd2a63c1ull, 0x1c81b0d7f6d6addbull,
    0x53fd58dd7189b544ull, 0xc5fe5fb2687c9499ull, 0x8502aaa8cb91e7eeull, 0x540e17f443b94c6full,
    0x6bef5da1a7bd796bull, 0x16d3b252bffd1b7bull, 0x5129da425d401906ull, 0x6fb963e8d6734f8cull,
    0x16a884aedc373934ull, 0x42c9e227d5fffa64ull, 0xdedf0ac7e9d1d94dull, 0x73771f0b5b595a29ull,
    0xba22a831a3d067daull, 0x71440624f82c1e28ull, 0x440be73a52ba5627ull, 0xa9042889e5a973dbull,
    0x80a16b58a0a0a459ull, 0x302ac03f8fcc0701ull, 0xfa2b2d0a774d8a65ull, 0xf25d312c550d97c5ull,
    0x35793073e6487231ull, 0xcf8f04a31a3398bfull, 0x6f2339848495b267ull, 0x55f9e9cf2e125002ull,
    0x9a4b7f0fbc89180bull, 0x1bd7849f6c985f03ull, 0x605f4bef4fecf4d9ull, 0x5a28fa815933c12cull,
    0x9b6d7c0ba81b0b48ull, 0x184c13a0d2d83e81ull, 0xf0d7da2e5be16960ull, 0x19396db934110577ull,
    0xd2f953d47e8c069aull, 0x3e50ef48d9839e49ull, 0xbe9c9e82d665ef26ull, 0x4f2b65682a786967ull,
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
