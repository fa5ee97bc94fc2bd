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
    0xc48fb78977cdc1e0ull, 0x18804f713827f02bull, 0xaf8c989e08de552eull, 0x62b09a5776e7769bull,
    0x30ee8f2069458cfdull, 0xb18d24ad2b38fd55ull, 0x7c626309ebdf1abfull, 0xe661cb968bf04e98ull,
    0xbbe7a9fb93bab42full, 0xcdd567eb6c96724dull, 0x367aa06287769398ull, 0x19bdba18e429a1a7ull,
    0x3cd7547226b320e6ull, 0x3e653d117d470921ull, 0x3f29a93d9b33997cull, 0xf826076096f63ddeull,
    0x5098ce1236f07887ull, 0x6527a02ab24e11deull, 0x6afce0f2ff94e7d6ull, 0x19f88fabf357021full,
    0x3fe5d5b9c531b51dull, 0xd172aeebb3f98555ull, 0x639716e7ebb3a71bull, 0xa8830dbc3de808c4ull,
    0x6022ee7920577734ull, 0xcad7df3f96491d57ull, 0x4df4b394af670399ull, 0x56678c60cf1d9649ull,
    0x0d807d7fe653a6dcull, 0xfa688fd7f8b60269ull, 0x26c0e27f49ca7b0bull, 0xe775057107e68080ull,
    0xc69d256f36a9ab6full, 0x8ebba2d856907d07ull, 0x4cbbf8e7e4598815ull, 0xe1966136251461feull,
    0xa80c30f1d2c20670ull, 0x5cacffd681a9295eull, 0xe935ccd6aff1cd5aull, 0xbb7b51068ded3329ull,
    0x627e58a506e5d02full, 0x12492ba0ed4b773full, 0x58d5e84937548b8aull, 0xd54bdc86a1febf4dull,
    0x1ca10ed8c10e9d81ull, 0x7c8e346701d8a7b0ull, 0xf6ad80d6e1c81287ull, 0x5eb24354db6fa153ull,
    0x611228447c92a050ull, 0x2430d7d9f78c46a8ull, 0x4ed2f9ec0a0fe325ull, 0xdfdcabb877d44148ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x8e30b1b2b0d16725ull, 0x8e13c3c6252a8d75ull, 0xcc0887a8e3324413ull, 0x7d93a7c6db7b3ca3ull,
    0x17a3514fe280f9c4ull, 0x5d899fb65584c969ull, 0x4a6325c7e79518dfull, 0x2b6f973c19ca6668ull,
    0xf58631b304eff89bull, 0xcc30249cfd52bfd0ull, 0xdb74508335e9c223ull, 0xcc494df61f2ccf06ull,
    0xfa3b932a13853ce4ull, 0xe6f9eedc92d621e0ull, 0x7cad3bf71c1e546full, 0xa6e1a12b1dff96f1ull,
    0x4f32e87f360192dbull, 0x6c287e9ffd88b73cull, 0xdfe6ee5011bddeefull, 0xfbb08a6f97576061ull,
    0x302b7de52b5fd2f7ull, 0xefdcce6927e4c0bbull, 0xe29fcee64d8e7be9ull, 0x274ede76a2920910ull,
    0xcba2f549f7f62ccdull, 0xc392c310b742b2d1ull, 0x9d89c7759d146d61ull, 0xbe49c049c7b5d80cull,
    0xe8ec64e74a9185d3ull, 0x7bab4c49ef4a89cbull, 0xa3f65ae8c5b5c331ull, 0xbe5ca12191ab8fc9ull,
    0xabf51429da534155ull, 0x2a7785af01fe4fdbull, 0xdc7eaebb7d030463ull, 0xce13f686ba8d8bd8ull,
    0xd8f4284ec5d8a1e8ull, 0x6604d296e25a7634ull, 0x0bbf3c2534ec057aull, 0x6720d616e222d669ull,
    0x19941da022d2ef2cull, 0xec05c6ef0b562ce6ull, 0x9e63992438c4d95eull, 0x94b4bda23c453a47ull,
    0xf5911d2f3f3eb017ull, 0xe94ce6f12f4c333full, 0xc8df8bfcc984be5cull, 0x3b2d300cf52403a7ull,
    0xcedb59f2b9880178ull, 0x671ec0b819e5174aull, 0x12d73150fcbef986ull, 0x6e163dacc8433cdaull,
    0x1c23626b04f5d020ull, 0xf04a8edb3cd13f64ull, 0x1079d2f8b27343d1ull, 0x5df243f6af0583b8ull,
    0xb634758c9bc9c1f5ull, 0x5ca87621fdc82672ull, 0x0ce59e5eca32fd29ull, 0x8e5571ba3f2d6c95ull,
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
