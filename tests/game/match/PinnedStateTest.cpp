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
    0x6943ae4335177311ull, 0x2126f93bbe7dcb3full, 0xf774c5cb55ab4234ull, 0x89e6ef37823f13d9ull,
    0xc6da45a385fcd4fcull, 0x52526ac57d6e3c9eull, 0xe307cf42976a8cd6ull, 0x242a903335925e35ull,
    0xb501fec02ab5f202ull, 0xa93a0f6fd68d8745ull, 0xdc5a7324eeeb99f1ull, 0xb74cd6bbede7cd3aull,
    0xe4f04a5150d6b44cull, 0x18dc2b7d944a6d3eull, 0x2a8f3b2626ad223eull, 0x39ca98d6096f976dull,
    0x599ad68f65862bdeull, 0x3df98b50ecc75600ull, 0x91b47792c5f32068ull, 0x1fb922cf6c24636aull,
    0x851e0d33f46b0538ull, 0x77a4059b4abb5f5bull, 0x54c31a439f924491ull, 0xb60b74e865735889ull,
    0xb649c135c7968160ull, 0xedd58f38203f4a28ull, 0xf6407fc879337f8dull, 0xd2305732a5ffafd6ull,
    0x96438149c32dbf44ull, 0x8cf0b06e38106047ull, 0x34d4009713060412ull, 0xc9be67361f6a8051ull,
    0x51ce256c6909b38dull, 0x042df13b3a6be69cull, 0x09ce8ad6e9d943eeull, 0x5b2367a542711554ull,
    0xb5595fb9f159f01full, 0xca8fae1118496ac0ull, 0xd89302a3a97c0fd4ull, 0xc309d786dc49a3f0ull,
    0xbe6ac821004441faull, 0xe68bf47ae248b06eull, 0x81898fd07a772896ull, 0x726f9a030b2e646aull,
    0x25057d8f8ed6ad84ull, 0x4d23194ea700fa80ull, 0xe7f7312deb4afa9cull, 0xf541781fa5788852ull,
    0x8755ae285a540351ull, 0x62c768b7cdc7085bull, 0x555e1a7d807efbaaull, 0x40ad38339037a817ull,
    0xdc149600a95f05d0ull, 0x5aca95de4f0796dcull, 0x9a17a7e789577cc2ull, 0xf55e590edb5b7201ull,
    0x44c55b54ca1a35baull, 0x1cdf645fd4781d56ull, 0x3a62002bf084fc92ull, 0xccb5427f228a51c2ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x3438f6eface384ffull, 0x338362678ad6bdbbull, 0x8d68cdc1cf8eee81ull, 0x3d1948fd3a79b3dbull,
    0x674f2d45f137e107ull, 0x6e9a41b934d35aa3ull, 0x68ee23883d0c8d08ull, 0x50a0d339dd9a2cf3ull,
    0x8711f1b1a1696e1eull, 0x905917991e2e9305ull, 0x35f26109b2d2c427ull, 0x5ca5c13c1adf03c3ull,
    0xf5c888e09a6de93cull, 0x8761ff2fa39cf488ull, 0x5d31d13c385633cdull, 0x23e00bf37775e5fbull,
    0xc8075e695be32fabull, 0xf3341fb5196b387aull, 0xc1d02ec3d534ee2dull, 0xef0fbb23cadb9448ull,
    0x04e3abce509038afull, 0xef1022f4ba66b1c3ull, 0x8465545fdf3be406ull, 0x83cc70b05729f521ull,
    0x443916bde5cdbedfull, 0x25ad16b1cd22edb5ull, 0xf44c243a2ef5d0b4ull, 0x3e42ccf73a86011bull,
    0x34de557e366f53aaull, 0x46918b3f96a9d225ull, 0x43006df52c52d366ull, 0xd1037ca7b211433cull,
    0xa41d165e47a5d875ull, 0x15798e963be1d034ull, 0xd73059dcdc46e61eull, 0x8d5cce801fcdc231ull,
    0xd4a9ba755a70eb71ull, 0x1e4f14bd93939183ull, 0x03499a4431cafb0dull, 0xf613cdfef46ae50aull,
    0x94ebe0bc229ca9ceull, 0x38f71144828b9f48ull, 0x10708646426742d5ull, 0x589592f56c10790bull,
    0xc3390505f9bf8798ull, 0xcb8537978a02973full, 0xaf7eab048979afe9ull, 0x83b5c440ace07a65ull,
    0xa150c895c52a032cull, 0x0044802a49e6aac3ull, 0x2208b2b202e536beull, 0xf4c3832c1937d665ull,
    0x884a01d6eb3bfa70ull, 0xa0cd9ba67be22e6bull, 0xf56cf8a058c7b717ull, 0x1c9dd6a257a8de42ull,
    0x5dfcce42d42c32c6ull, 0xe4a3b850fb53f848ull, 0x894097d4fd723511ull, 0x1fdcc10f931430d6ull,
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
