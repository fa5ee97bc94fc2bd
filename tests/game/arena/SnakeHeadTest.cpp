// The head: moving, steering, the arena bound, the timed-mode end and the head picture.
#include "tests/support/ArenaFixture.h"

#include "engine/services/Preferences.h"
#include "game/art/SkinPalette.h"

using namespace arena_testing;

TEST_F(ArenaTest, ACentredJoystickKeepsTheHeadingAndTheSnakeKeepsMoving) {
    Snake& player = arena.spawnPlayer();
    // Thirty degrees off the template's heading, so a head that fell back to its default direction
    // would be noticed.
    const glm::quat heading = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    headTransform(player).setRotation(heading);
    arena.frames(1);
    const glm::vec3 start = headTransform(player).position();
    // One second, so the distance covered can be compared directly with the speed.
    arena.frames(60);
    EXPECT_LT(angleBetween(headTransform(player).forward(), heading * glm::vec3(0, 0, 1)), 1e-3f);
    const glm::vec3 moved = headTransform(player).position() - start;
    EXPECT_NEAR(glm::length(moved), SnakeTemplates::kPlayerSpeed, 0.01f) << "speed × multiplier 1 for one second";
    EXPECT_LT(angleBetween(moved, heading * glm::vec3(0, 0, 1)), 1e-2f);
}

TEST_F(ArenaTest, TheJoystickTurnsTheHeadAboutNineAndAHalfPercentOfTheAnglePerFrame) {
    Snake& player = arena.spawnPlayer();
    arena.frames(1);
    ASSERT_LT(angleBetween(headTransform(player).forward(), {0, 0, 1}), 1e-3f);
    input.setAxis("Horizontal", 1.0f);  // steer toward +x, 90 degrees off
    arena.frames(1);
    const float left = angleBetween(headTransform(player).forward(), {1, 0, 0});
    // One frame closes 5.7 / 60 = 0.095 of the angle, which leaves 90 × 0.905 = 81.45 degrees.
    EXPECT_NEAR(left, 90.0f * (1.0f - 5.7f / 60.0f), 0.05f);
    // The remaining angle shrinks by the same factor each frame and never quite reaches zero, but
    // after 120 more frames 81.45 × 0.905^120 is about 0.0005 degrees, well under the bound.
    arena.frames(120);
    EXPECT_LT(angleBetween(headTransform(player).forward(), {1, 0, 0}), 0.1f);
}

namespace {

// The rim itself still belongs to the arena: 1000.0 survives and only a greater distance kills.
struct BoundCase {
    const char* name;
    float distance;
    bool dies;
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerAtTheEdge : public ArenaTest, public ::testing::WithParamInterface<BoundCase> {};

}  // namespace

TEST_P(PlayerAtTheEdge, DiesBeyondTheArenaRadiusAndSteersOnIt) {
    const BoundCase c = GetParam();
    arena.population(1000.0f);
    Snake& player = arena.spawnPlayer({c.distance, 0, 0});
    // Without speed the head stays exactly where it was placed, so the distance under test is the
    // one the frame checks.
    player.speed = 0.0f;
    player.points = 777;
    // Straight behind the starting heading +z, so any steering in this one frame shows as an angle
    // away from +z.
    input.setAxis("Vertical", -1.0f);  // steer toward -z
    arena.frames(1);
    EXPECT_EQ(player.dieing, c.dies);
    if (c.dies) {
        EXPECT_EQ(coins.currentLevelScore, 777) << "the score at death is kept for the game-over screen";
        EXPECT_EQ(headOf(player).gameObject().tag(), "Untagged");
        EXPECT_EQ(headOf(player).deathSnake->playCount(), 1u);
        EXPECT_LT(angleBetween(headTransform(player).forward(), {0, 0, 1}), 1e-3f) << "a dead head does not turn";
    } else {
        // At the usual turn rate a frame would close about 17 of the 180 degrees, so 5 separates
        // steering from rounding without fixing the rate again.
        EXPECT_GT(angleBetween(headTransform(player).forward(), {0, 0, 1}), 5.0f);
        EXPECT_EQ(coins.currentLevelScore, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, PlayerAtTheEdge,
                         ::testing::Values(BoundCase{"Outside", 1000.5f, true}, BoundCase{"OnTheRim", 1000.0f, false},
                                           BoundCase{"Inside", 10.0f, false}),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

namespace {

// Inside, the head follows its brain; outside, it turns to the centre. Neither case kills it,
// unlike the player.
struct BrainCase {
    const char* name;
    float distance;
    bool followsBrain;
    friend void PrintTo(const BrainCase& c, std::ostream* os) { *os << c.name; }
};

class ComputerHeadAtTheEdge : public ArenaTest, public ::testing::WithParamInterface<BrainCase> {};

}  // namespace

TEST_P(ComputerHeadAtTheEdge, OutsideTurnsToTheCentreAndIgnoresItsBrain) {
    const BrainCase c = GetParam();
    arena.population(1000.0f);
    Snake& computer = arena.spawnComputer(300, {c.distance, 0, 0});
    // Keeps the head on its side of the rim for all 30 frames. A moving one could come back in and
    // start to follow its brain halfway through.
    computer.speed = 0.0f;
    // At right angles to the way to the centre, which is -x from here, so the two outcomes lie 90
    // degrees apart and the 15-degree bounds cannot both hold.
    headOf(computer).aimodule->direction = {0, 0, -1};  // the brain wants -z
    arena.frames(30);
    EXPECT_FALSE(computer.dieing) << "a computer-driven snake never dies at the edge";
    const glm::vec3 forward = headTransform(computer).forward();
    if (c.followsBrain) {
        EXPECT_LT(angleBetween(forward, {0, 0, -1}), 15.0f);
    } else {
        EXPECT_LT(angleBetween(forward, {-1, 0, 0}), 15.0f) << "toward the centre";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, ComputerHeadAtTheEdge,
                         ::testing::Values(BrainCase{"Outside", 1200.0f, false}, BrainCase{"Inside", 900.0f, true}),
                         [](const ::testing::TestParamInfo<BrainCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, AComputerHeadThatLeftTheArenaComesBackAndSteersByItsBrainAgain) {
    arena.population(1000.0f);
    // Ten units inside the rim and heading outward, so it crosses soon.
    Snake& computer = arena.spawnComputer(300, {990, 0, 0});
    headTransform(computer).setRotation(HeadingMath::lookRotation({1, 0, 0}));
    // The push never stops, so the head turns outward again whenever it is back inside. It should
    // swing about the rim instead of staying near the centre.
    headOf(computer).aimodule->direction = {1, 0, 0};  // the brain keeps pushing outward
    bool wentOut = false;
    float farthest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        arena.frames(1);
        const float d = glm::length(headTransform(computer).position());
        farthest = std::max(farthest, d);
        // Without this flag the test would also pass for a head that never reached the rim and so
        // never had to be turned back.
        wentOut = wentOut || d > 1000.0f;
    }
    EXPECT_TRUE(wentOut);
    EXPECT_LT(farthest, 1100.0f) << "turned back each time it crossed the rim";
    EXPECT_FALSE(computer.dieing);
}

TEST_F(ArenaTest, WhenTheTimedClockRunsOutEveryLivingSnakeDiesInItsNextFrame) {
    arena.population(1000.0f);
    Snake& player = arena.spawnPlayer();
    PhotonGameManager& manager = arena.matchManager(&player);
    Snake& computer = arena.spawnComputer(500, {100, 0, 0});
    // Both must live through some frames while the clock still has time left, so that the deaths
    // below can come only from the clock.
    arena.frames(10);
    EXPECT_FALSE(player.dieing);
    EXPECT_FALSE(computer.dieing);
    manager.gameTimeCheck = -1.0f;
    arena.frames(1);
    EXPECT_TRUE(player.dieing);
    EXPECT_TRUE(computer.dieing);
    EXPECT_EQ(headOf(player).deathSnake->playCount(), 1u);
    // Both dying snakes are still in the scene, so a replacement would make the count larger than
    // 2.
    EXPECT_EQ(arena.snakeCount(), 2) << "after the time is up the arena is not refilled";
    arena.frames(120);
    EXPECT_EQ(arena.snakeCount(), 0);
}

TEST_F(ArenaTest, WithoutAMatchManagerTheClockNeverRunsOutAndWithoutAPopulationTheRadiusIsTheDefault) {
    // Has to exist before the player and its first frames, or the messages that are logged only
    // once could slip past it.
    engine::LogCapture log;
    Snake& player = arena.spawnPlayer({999, 0, 0});
    player.speed = 0.0f;
    // The missing population and clock matter in every frame, so a message repeated each time
    // would be counted up to 30 times.
    arena.frames(30);
    EXPECT_FALSE(player.dieing);
    EXPECT_EQ(log.countContaining("no population"), 1) << "said once";
    EXPECT_EQ(log.countContaining("no timed-mode clock"), 1) << "said once";
    // 999 was inside and 1000.5 is outside, which puts the default radius between them, matching
    // the 1000 the other tests pass in.
    headTransform(player).setPosition({1000.5f, 0, 0});
    arena.frames(1);
    EXPECT_TRUE(player.dieing);
}

TEST_F(ArenaTest, ThePlayersHeadPictureAndBodyFollowTheSkinPreference) {
    arena.addSnakeSprites();
    // The pictures must be registered first, because the skins built here refer to them, and both
    // must be there before the snake picks its skin.
    SkinsSetup::build(engine);
    engine.preferences().setInt("Skin", 13);
    Snake& player = arena.spawnPlayer();
    arena.frames(5);
    EXPECT_EQ(headOf(player).spriteRenderer->sprite, engine.sprites().load("head13"));
    // Starts at 1 because entry 0 is the head, which has its own picture.
    for (int i = 1; i < entries(player); ++i) {
        EXPECT_EQ(pieceAt(player, i).spriteRenderer->sprite, engine.sprites().load("body13")) << i;
    }
}

TEST_F(ArenaTest, AComputerHeadDrawsItsPictureNumberAndItsBodyTakesThatSkin) {
    arena.addSnakeSprites();
    SkinsSetup::build(engine);
    // Indexed by picture number. Computer heads draw 1 to 13, so places 0 and 14 must stay empty,
    // though both are skins the player can have.
    std::vector<int> seen(15, 0);
    std::vector<Snake*> snakes;
    for (int i = 0; i < 40; ++i) snakes.push_back(&arena.spawnComputer(90, {10.0f * i, 0, 0}));
    // Enough frames for each snake to have grown its first segment, which is read at index 1
    // below.
    arena.frames(4);
    for (Snake* snake : snakes) {
        const int n = headOf(*snake).headNo;
        // These two bounds must stop the test before the number is used as an index into seen.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 13);
        ++seen[static_cast<std::size_t>(n)];
        EXPECT_EQ(headOf(*snake).spriteRenderer->sprite, engine.sprites().load(fmt::format("head{}", n)));
        EXPECT_EQ(pieceAt(*snake, 1).spriteRenderer->sprite, engine.sprites().load(fmt::format("body{}", n)));
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[14], 0);
}

TEST_F(ArenaTest, AMissingHeadPictureLeavesTheHeadWithoutASprite) {
    Snake& player = arena.spawnPlayer();
    arena.frames(1);
    // The fixture registers no pictures unless asked, so the lookup finds nothing. The head must
    // then carry a null sprite and the frame must still run through.
    EXPECT_EQ(headOf(player).spriteRenderer->sprite, nullptr);
}

namespace {

class BadSkinPreference : public ArenaTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(BadSkinPreference, FallsBackToSkinZeroWithOneLogLine) {
    arena.addSnakeSprites();
    SkinsSetup::build(engine);
    engine.preferences().setInt("Skin", GetParam());
    engine::LogCapture log;
    Snake& player = arena.spawnPlayer();
    // Growing one entry a frame, a 300-point snake has all 10 entries by now, so index 9 is its
    // tail.
    arena.frames(12);
    EXPECT_EQ(headOf(player).spriteRenderer->sprite, engine.sprites().load("head0"));
    EXPECT_EQ(pieceAt(player, 9).spriteRenderer->sprite, engine.sprites().load("body0"));
    // The head and each of the nine segments need the skin, but the bad value may be reported only
    // once.
    EXPECT_EQ(log.countContaining("Skin preference"), 1);
}

// Skins run from 0 to 14, so -1 and 15 are the nearest wrong values on either side. The last one
// is over a billion, far beyond any table size.
INSTANTIATE_TEST_SUITE_P(Values, BadSkinPreference, ::testing::Values(-1, 15, 42, 1 << 30));

TEST_F(ArenaTest, WithoutSkinsManagerTheSegmentsKeepTheirTemplatesPictureAndThatIsSaidOnce) {
    arena.addSnakeSprites();
    engine::LogCapture log;
    // SkinsSetup::build is left out on purpose here: the pictures exist, but there is no object to
    // look the skins up in.
    Snake& player = arena.spawnPlayer();
    arena.frames(12);
    EXPECT_EQ(entries(player), 10);
    EXPECT_EQ(pieceAt(player, 5).spriteRenderer->sprite, engine.sprites().load("body0"));
    // Nine segments are created without the manager, yet the message must appear once and not once
    // per segment.
    EXPECT_EQ(log.countContaining("Skins_Manager"), 1);
}

TEST_F(ArenaTest, TheSkinsManagerHoldsAPictureForEverySkin) {
    arena.addSnakeSprites();
    engine::GameObject& holder = SkinsSetup::build(engine);
    EXPECT_EQ(holder.name(), "Skins_Manager");
    auto* skins = holder.getComponent<SkinsManager>();
    ASSERT_NE(skins, nullptr);
    // Stops the test here if the count is wrong, since the loop below depends on templates 0 to 14
    // being there.
    ASSERT_EQ(skins->colorTemplates.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        ASSERT_NE(skins->templateFor(i), nullptr);
        EXPECT_EQ(skins->templateFor(i)->bodySprite, engine.sprites().load(fmt::format("body{}", i)));
        ASSERT_EQ(skins->templateFor(i)->colors.size(), 2u) << "primary and secondary";
        EXPECT_FLOAT_EQ(skins->templateFor(i)->colors[0].r, SkinPalette::primary(i).r);
    }
    // The first number past either end gives null instead of a neighbouring skin, so callers have
    // to check the result before using it.
    EXPECT_EQ(skins->templateFor(15), nullptr);
    EXPECT_EQ(skins->templateFor(-1), nullptr);
}
