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
    0x7b3150962adfb00full, 0xb46b1b301e65e483ull, 0x5e084697218c36a4ull, 0x428c4a5a5c58437eull,
    0x87e22fd87c49479bull, 0x82fc539cd2e56e13ull, 0x30d39f56f6bdb8ebull, 0xc60f4495d437ef48ull,
    0x86b69088cccada72ull, 0xe600e574262ee4f9ull, 0xbf523efc2bef38f1ull, 0x215850d090e041d5ull,
    0x311018755a84b1cdull, 0xd6afb9360f89a704ull, 0x2bf9627c136c3bdbull, 0x958408cc3a5150f9ull,
    0x0bc49f803422593eull, 0xef72207fcbf954deull, 0xbbce83bfe94175bdull, 0x3569a2e37e147b74ull,
    0xea3ddafc2a5ea929ull, 0xb3353654a5679fcdull, 0x975fc2afee902bf2ull, 0xb6f6bec13602532bull,
    0x471b972e42df6af7ull, 0x688b8521ea6d156cull, 0x142331f0955d106full, 0x83732f952ec23857ull,
    0xefcdafa9c85655f0ull, 0xff2b75c779b0a93aull, 0x8fc73b6daa141030ull, 0x4032267eae5d3088ull,
    0x84b58e8a356b74d7ull, 0x7c3c6f780b3195d8ull, 0xdb5e654359f687b0ull, 0x093b82f92eb7e97full,
    0xd9fcd03b1c99d0e1ull, 0x9fcd8a0157a5ab9dull, 0x362e08f41727f55bull, 0xc04dd8a30d2d6074ull,
    0x71494f1c7d11b611ull, 0xc714cf6409355bd3ull, 0x6b9696c705f0804eull, 0x5d70fcdc9498b1b7ull,
    0x2381a89bfb91facfull, 0x983ac89d104d2ee1ull, 0xea3721fa45673de4ull, 0x95167003a02fb009ull,
    0x7145def8e0c7d7e2ull, 0x812981f4eeb9d2afull, 0x82e887466d356856ull, 0xc10544a310c7bb37ull,
    0x6483664a01f9e48dull, 0x6dac8d45e96ac722ull, 0xcdd702160dd9ec99ull, 0xb74b4edfa7d1560bull,
    0x66e581f0e1b0d86dull, 0xc16fcd577558bae0ull, 0xd7489d5e5c128eeaull, 0x9aadbaad7c601e25ull,
};

const std::vector<std::uint64_t> kTimed = {
    0x86b1f8a7ce0f7c65ull, 0xacbdc191513023b3ull, 0xf566e4bb5608c544ull, 0x6998af7391dae860ull,
    0x7fae0091e924993full, 0x09fa8c4738628267ull, 0xa7efa5b44e529767ull, 0xa45e7dbf02f8fdefull,
    0xa6e13c1282bb24a1ull, 0x6914f7e73dee79b8ull, 0x9cb31d55dc08246full, 0x4e31712082ec784cull,
    0x1bc7a25b6e368d81ull, 0x9273d62bb4a984e2ull, 0xe9a35285469e402cull, 0x7aca25dda939094cull,
    0x40783ec980c8a897ull, 0x921e2dad5f7044b8ull, 0xab08c03764440578ull, 0x14398b7bfaa25a3full,
    0x2dc0cf6c194d63b5ull, 0x4bb564023da06da4ull, 0xd79e3b95dcf62e80ull, 0xf17b2725f14638c0ull,
    0x9c6107536c136149ull, 0x1af12c19f059e5a9ull, 0xc622fbb86a1470b8ull, 0x63b0262f4492da87ull,
    0x927d8f8c7ba2567bull, 0x7232b155b2fa2f90ull, 0xceeaa9df6d54a589ull, 0x57e3530cc1dc7808ull,
    0x29bbd9b7f61546deull, 0x9ea606929a29878cull, 0x522cf7841746ae5dull, 0x1c07f902df50ddefull,
    0xec31ab5e2ec84617ull, 0xfa446cecfb6c3e6cull, 0x1b803cc38d2876d2ull, 0x8315cf1914f4b636ull,
    0xa1decff4bc6eaee1ull, 0x2e992e6215347c0bull, 0x3ff8822397fd8637ull, 0xb164d1ae695119a0ull,
    0xa03f81659402e305ull, 0xb511b967be1cbc49ull, 0x787a46d868707315ull, 0xe206ea400bbd9791ull,
    0xff48180026f07f12ull, 0xa5d082aa251d7228ull, 0x34e356ca3993367dull, 0xbc0899b95e317c4eull,
    0x7412de7509de3c48ull, 0xf589b72b0fa86b2cull, 0xb3ecd8ced3b4c495ull, 0xff0e345dff0a3f51ull,
    0x5443d8a015e998b2ull, 0x996749f4d410ff99ull, 0x3681422e80770b0bull, 0x4a6f0fa702fd69b9ull,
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
