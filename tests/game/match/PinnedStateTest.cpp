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
    0xff8d80e27626d8cdull, 0x101d53551906f1f9ull, 0xca107fd676a39f73ull, 0xd055302c5c0f10eaull,
    0x5d15e003f0a3a8d5ull, 0xe3c6da0e572012bdull, 0x6f588b2a906cc63eull, 0x8758e2970b013dc6ull,
    0xc75504e86acb0bc2ull, 0x09f303cbfe260037ull, 0x376fed1e939f757eull, 0xa59017272662ba4cull,
    0x69c158995a28b9dcull, 0x14c1136b77d2ed2bull, 0x419ace90366fc734ull, 0xd9b0d3b0cab5430aull,
    0xa35d147264048661ull, 0x3e5b3192a5f418deull, 0x9fed6418a87d0010ull, 0x475abbc1421c3670ull,
    0xfc9fc89907ccca64ull, 0x5ff06ae54db1b615ull, 0xaf2430f517b7e1e1ull, 0x69852aa418460259ull,
    0xf2b1086e7c3975f1ull, 0x9602a4b7c091fd3cull, 0xeb2d28f9d39fcbe9ull, 0x5ee341cd63eaf1bdull,
    0xb57d0198098f60ccull, 0xb56fd2c3cf99734eull, 0xffc3122ce9730c82ull, 0x20fa983eecf62965ull,
    0x9829cef0f3528199ull, 0x289a62b2de51026full, 0xf4daeb8ea1e8a7a9ull, 0x2a6ee669cdedc165ull,
    0xbb795057a4ec5450ull, 0xe68cb14b96498434ull, 0xddc8c17514d7dfe0ull, 0x25688bfcd3ee4275ull,
    0x4f957e08e82b647aull, 0x3e9a9929828ffd9dull, 0xb57918a9d0641bbeull, 0xe3f26d4f9d9862c3ull,
    0x292d77cf19f1633bull, 0x59472659572fb7a9ull, 0x3ff05c4d9c6ace5eull, 0x857cca116fdc9d36ull,
    0xa8842178a640580aull, 0x643efce3bef44729ull, 0xd62f6e5b51d25b62ull, 0xa3cc3cc304556decull,
    0x35443ec066c655a3ull, 0x597713034d3f265full, 0x4a49f3d83a266423ull, 0x984b81422bd1fe0full,
    0xc08063d6daddd8afull, 0x1e5f956bfda98a44ull, 0x585abe1255539b24ull, 0xa008627a49459ad0ull,
};

const std::vector<std::uint64_t> kTimed = {
    0xba5c72420a1ce806ull, 0x010d7a853783bc3eull, 0xc7bab1b69ea07d7cull, 0xa0d7f6667bc10e7eull,
    0xbc768892d7ac1a8bull, 0x647a63301159c41bull, 0x3d92f97fa2fb15eaull, 0xb991fe14d91fa327ull,
    0xdc601a8f13997bf2ull, 0x3ea595eab4f280f4ull, 0x47654ea9910bbbd5ull, 0xc0c29ad9722371e0ull,
    0x99c9c2d590518bc0ull, 0x93d0135fa9edc941ull, 0x494b7d13cd56ad92ull, 0x4a2be4bee793d54cull,
    0x7320219b21494836ull, 0xbc478e2d10e79748ull, 0xa253f3daf6c43820ull, 0x6e091101b176710eull,
    0xfc603bdae84a9334ull, 0x227a0d337b5f1b47ull, 0x986a52a017705b37ull, 0x1e384b7107fbfb3dull,
    0x94c19def6c416a92ull, 0x6ceffe4f6e91eb35ull, 0x59d807fdc4c1173aull, 0xfa99b4d347e2168dull,
    0xdfcad3a88c4434e2ull, 0x931759127a048c31ull, 0x33ef8498fb8e06dfull, 0x7f508789f49f5675ull,
    0x71e6770af532725aull, 0xb575f56ba85160f8ull, 0x2a29f9af78fcd85bull, 0x432c0c1a7b3f7566ull,
    0xf0b52c74df79b7ffull, 0xbe482a374828190full, 0x7303fba350931abeull, 0x8cf16492da15e675ull,
    0x69bee44c9a2f1a22ull, 0x11d0f5f7fc159939ull, 0x479a896e777eb34eull, 0x86fdd6f23a1715d2ull,
    0x9bd96eeae0faf7d9ull, 0xe0f9f589b719d2adull, 0x93eb566056c105c2ull, 0xa1cbbac689723d4cull,
    0xf51cee788732e8cfull, 0x918a9beb59c91afbull, 0xeef114a45cd1a721ull, 0x920ab553491c6e4bull,
    0x61c4549b8e5c0abfull, 0x09175d1c20ec90bbull, 0x59f31dfd412e63eeull, 0x85a0de1f0f7ed648ull,
    0x28ec16b159aedb08ull, 0x870b5f8cc93a467bull, 0xc4cd3f53a267073bull, 0x2ab07d26cdbf4aa1ull,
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
