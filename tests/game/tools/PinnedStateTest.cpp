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
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/Autopilot.h"
#include "game/tools/GameStateHash.h"
#include "game/tools/MatchObserver.h"
#include "tests/support/TestEngine.h"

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
    SeededMatch(std::uint64_t seed, bool timed)
        : engine_(testing_support::testConfig(testing_support::kFrameTime, seed)) {
        // The gift calendar and the records' dates read the UTC clock: a fixed day keeps them the same.
        engine_.setClock(std::make_unique<engine::ManualClock>(kPinnedDay));
        assets_.timedDirectStart = timed;
        GameArt::install(engine_);
        GameScenes::registerAll(engine_, assets_);
        engine_.scenes().switchTo(GameScene::kBuildIndex);
        engine_.createObject("Autopilot").addComponent<Autopilot>();
        engine::GameObject& watcher = engine_.createObject("MatchObserver");
        engine_.world().dontDestroyOnLoad(watcher);
        watcher.addComponent<MatchObserver>().watch(assets_.statistics, assets_.coins);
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
    DataAssets assets_;  // before the engine: its objects point into it
    testing_support::TestEngine engine_;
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
    0x6943ae4335177311ull, 0x2126f93bbe7dcb3full, 0xf774c5cb55ab4234ull, 0x89e6ef37823f13d9ull, 0xc6da45a385fcd4fcull,
    0x52526ac57d6e3c9eull, 0xe307cf42976a8cd6ull, 0x242a903335925e35ull, 0xb501fec02ab5f202ull, 0xa93a0f6fd68d8745ull,
    0xdc5a7324eeeb99f1ull, 0xb74cd6bbede7cd3aull, 0xe4f04a5150d6b44cull, 0x18dc2b7d944a6d3eull, 0x2a8f3b2626ad223eull,
    0x39ca98d6096f976dull, 0x599ad68f65862bdeull, 0x2fcc9ff4ed5554c3ull, 0x25383ef9cc81aac5ull, 0xa021631350effb71ull,
    0x9599df28c7af5e7eull, 0x5c4beae2ab441bb0ull, 0x1b8d36f690a75e48ull, 0x20027c7839668db3ull, 0x2c6f9dd1a723e61aull,
    0xeaf489dbba4b5a99ull, 0xb0aadc2f9052595bull, 0xdf2bae2ef052c427ull, 0x3a48e7b6d6959b94ull, 0x536ac9be0a281155ull,
    0x23c231b37746e02bull, 0xe7b8937c1fa49910ull, 0xc0f3f746f3c84bb8ull, 0xd82846e847ff7629ull, 0x0bae057eef56d559ull,
    0xe100452b5878d57cull, 0xf244a61df3048044ull, 0xc15d7e38f54cf3ebull, 0xf4e69f99bcdf713full, 0xd95f778f27a6637dull,
    0x797d0c296232f628ull, 0x8f8e464329ea7c99ull, 0x72e37f8227efd760ull, 0x981b8d293f1da8bdull, 0x41fd5beee5cf40beull,
    0x0111abc576e76c29ull, 0x0ca3fad1fa10ac8aull, 0x5d3b7b96e2b47b26ull, 0x7b47651c6e1d6731ull, 0x6e0e2e05d5836595ull,
    0x8d9ef2830ef07e12ull, 0x985c7675fadd5e54ull, 0xca719894b6d91576ull, 0x62a64433c265e44dull, 0xd7580264fcad361dull,
    0x9d6fbf5116c7b804ull, 0x29bc911d26e787a2ull, 0xb76ec0b4707ddec9ull, 0x6c8da7d97b4fe406ull, 0x913ef304c5802bc6ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x3438f6eface384ffull, 0x338362678ad6bdbbull, 0x8d68cdc1cf8eee81ull, 0x3d1948fd3a79b3dbull, 0x674f2d45f137e107ull,
    0x6e9a41b934d35aa3ull, 0x68ee23883d0c8d08ull, 0x50a0d339dd9a2cf3ull, 0x8711f1b1a1696e1eull, 0x905917991e2e9305ull,
    0x35f26109b2d2c427ull, 0x5ca5c13c1adf03c3ull, 0xf5c888e09a6de93cull, 0x8761ff2fa39cf488ull, 0x5d31d13c385633cdull,
    0x23e00bf37775e5fbull, 0xc8075e695be32fabull, 0xf3341fb5196b387aull, 0xc1d02ec3d534ee2dull, 0xef0fbb23cadb9448ull,
    0x04e3abce509038afull, 0xef1022f4ba66b1c3ull, 0x8465545fdf3be406ull, 0x83cc70b05729f521ull, 0x443916bde5cdbedfull,
    0xa645e2b685045010ull, 0xcc25ee44502a979aull, 0x589b711fbac15247ull, 0xcb11f8a8b1186cadull, 0xc477aee5337c6723ull,
    0xe5a07e6a6dbc9f92ull, 0x5ce588ba3d78425cull, 0x067efc58cff77905ull, 0xd46d3171944abbd8ull, 0x6060639d8aa40441ull,
    0x10b95f7586917c66ull, 0x834a447b670fb725ull, 0x7fafc3f0070128b9ull, 0x53a5289e5ee20e01ull, 0xc51a90335ffd2b5full,
    0xe33fe3230ed0ebc7ull, 0x918c03855758cd4eull, 0x463e488c84d3aa29ull, 0xd5df74b167d34c44ull, 0x113c22dc9f5a5c53ull,
    0x719d050888c7a90aull, 0x65d21907b29b7492ull, 0xc1d1d4851606c8cfull, 0xbc75bbe3d91269f0ull, 0xb7f55932cddd2938ull,
    0xb438efa6d47a541dull, 0x99f1358b4512f9d6ull, 0x98cff030a31553beull, 0x61a782704cec55f1ull, 0x7267d75bb338ea72ull,
    0xe1efdafa331585beull, 0xb97d5d8f9f191619ull, 0xfe03d73025524c24ull, 0xe32a174391a5ce87ull, 0xf81a24f0fb385f60ull,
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
