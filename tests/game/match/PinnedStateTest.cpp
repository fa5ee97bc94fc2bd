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
    0x851e0d33f46b0538ull, 0xa62daf3c6592a59aull, 0x478bed3f516e79b8ull, 0x4e3c706f90a9b770ull,
    0xacb94ca65aead8adull, 0x3063349d2a60da35ull, 0x054665103376e8c0ull, 0xaa667a4917ae128bull,
    0xb7b24ebf15194bf1ull, 0xb79ffced5cf20c5aull, 0x4e1b47de8fa7113full, 0x96307c76c97c4524ull,
    0x4f4e7fb8a73819ecull, 0xb097e5de56b8187dull, 0x6022ce6960a00e0full, 0xaa9f76bfda4f0a15ull,
    0xce121efa0304119eull, 0x79e64480a473ce91ull, 0x835576635d25b621ull, 0x6dcc4b468ff34a3dull,
    0x998d8d03e1d0d69full, 0xa5cac5cf710b8f43ull, 0xf22476daca8b20b7ull, 0x3920321e00c7c44bull,
    0x1db61c3212bb3c11ull, 0x666a609623a207adull, 0x2f4e5e7efe0c0e71ull, 0xb3ac5e084875dcffull,
    0xa93e958f59038030ull, 0x55f02822faa530baull, 0xfd82cb70123f8a4bull, 0xd5aefab6db585176ull,
    0xe8ebd6957c80dd71ull, 0xf6cd80e1d7c9b35dull, 0x7bd8c21887982ae3ull, 0x4ca9ad5281e71360ull,
    0xf30ec578a1adb35bull, 0x118b18796f8567f7ull, 0x8f99960fde1fb033ull, 0x027eb0e49e9c0323ull,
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
    0xd4a9ba755a70eb71ull, 0x1e4f14bd93939183ull, 0x03499a4431cafb0dull, 0xa1b5957f81b60f6bull,
    0x164fa6a4bf36ee2full, 0x9cbbde52ce7211c1ull, 0xea6c9c2da4542b0cull, 0xdbd241ee63f05f8aull,
    0xef30cfbbb55bfe31ull, 0xf8ac357fdc5d15feull, 0x35827b15648fe8d0ull, 0xf5f2f6241b517938ull,
    0x60632c80062a4a59ull, 0xdf5f04b218ac84e2ull, 0xf72adc22bb62435full, 0xd3de07b3e7fdb084ull,
    0x7bc81b6b22761751ull, 0x760f81984c8121caull, 0xc71fb91ece4f01b6ull, 0x7bc1eae5f4fcd6efull,
    0xb508a2b68fcb233bull, 0xab92ba2236103ed5ull, 0x0c209edd9c610e28ull, 0x5868c9e878949befull,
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
