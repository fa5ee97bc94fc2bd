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
    0xc48fb78977cdc1e0ull, 0x18804f713827f02bull, 0xf179f81523aa889bull, 0x9c09f562f9e954a4ull,
    0xc078bd94adfb0369ull, 0xce23c1616e420fdbull, 0xb68210a3c17fa2faull, 0x5b266de9bbc8c62eull,
    0x574f5e299ad9b742ull, 0x1091e570827b572aull, 0x9cf06e1b9a161f01ull, 0x7d846e9ab7f5d68cull,
    0xbb04833d957a84b0ull, 0x2d7ca5c1b94f91dfull, 0x605ca77cec9c401aull, 0x6f933237331022a3ull,
    0x371d6864598a2e0aull, 0xfb21f0295b9a177cull, 0x0f0cb73f170515f0ull, 0xf6df5462377daa96ull,
    0x0b9b2e7be6e07f81ull, 0x8908b28e98b0ee1eull, 0x7079b3d22e0109d7ull, 0xd295c264153fa609ull,
    0x8b5342521a4e5e1aull, 0xe373c34f846b0fc3ull, 0xfbbe8c82351d1d1full, 0x21d050971031721dull,
    0x621370ff526bfed5ull, 0x99f09327b1674798ull, 0xb444fab201c42421ull, 0x48d2a16630523b36ull,
    0x6ad3538a90c780d6ull, 0x14d48011a71e565dull, 0x37f28cd53a007028ull, 0x92a00afa1b5dddb1ull,
    0x995b0e003840fdfdull, 0x2bf62fa67b10e20aull, 0x46de5281b41a668aull, 0x88fb7fb76d1cb520ull,
    0x8052a8ad026c1166ull, 0x1f0b472c1649753eull, 0xd1699011295dc25bull, 0x5fe98ac267d5089dull,
    0xe22f4350670c1439ull, 0x96186240599b84bbull, 0xfa4108c956a0038full, 0x0acd9ff8505fb4d5ull,
    0xbae1fafa000eb44full, 0xdbd804ec27d2d3d7ull, 0x1ca7acfac085dcc2ull, 0xdcfc0e9d32c17099ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x8e30b1b2b0d16725ull, 0x8e13c3c6252a8d75ull, 0xcc0887a8e3324413ull, 0x7d93a7c6db7b3ca3ull,
    0x17a3514fe280f9c4ull, 0x5d899fb65584c969ull, 0x4a6325c7e79518dfull, 0x2b6f973c19ca6668ull,
    0xf58631b304eff89bull, 0xcc30249cfd52bfd0ull, 0xdb74508335e9c223ull, 0xcc494df61f2ccf06ull,
    0xfa3b932a13853ce4ull, 0xe6f9eedc92d621e0ull, 0x7cad3bf71c1e546full, 0xa6e1a12b1dff96f1ull,
    0x4f32e87f360192dbull, 0x6c287e9ffd88b73cull, 0xdfe6ee5011bddeefull, 0xfbb08a6f97576061ull,
    0x302b7de52b5fd2f7ull, 0xefdcce6927e4c0bbull, 0xe29fcee64d8e7be9ull, 0x274ede76a2920910ull,
    0xcba2f549f7f62ccdull, 0x1e00e8a0a7472673ull, 0x05e6568c8884c8b6ull, 0x4cc60ea5f1c2835cull,
    0x4ab0310764799acdull, 0x1ea9adb5c596f69dull, 0xb657650e1d21099cull, 0xfa7cb7967cb37840ull,
    0x004b17a71b31e162ull, 0xffebc302d90ffa04ull, 0x344d02211dda9014ull, 0xb2c3dd424dceefd3ull,
    0xe537ebcc6787fe24ull, 0x6021697043a382aaull, 0x214b80954889b30cull, 0x6659aee5586fc622ull,
    0x18fffef56843c546ull, 0xdc1cc97cef2cbe6eull, 0xf2464ec8e5fd8cbdull, 0x2d5665cc99d1b86aull,
    0x9b2cc4dbc3472bf8ull, 0xd5824817aa7fb692ull, 0x22ae78d603609044ull, 0x2f777027c2046935ull,
    0x5845175422497232ull, 0x836a1262fccd46f9ull, 0x913c8254e0c56fcfull, 0xb2e216ec8157b382ull,
    0x50771ff818dbd570ull, 0xd2fbb3ab28d81076ull, 0xaf38932b5f829235ull, 0x9e83e1000782c867ull,
    0x7ceb964cc850ce8aull, 0x39512b383c3a719dull, 0x700ce0a1ad2131a2ull, 0x463640c6f228f178ull,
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
