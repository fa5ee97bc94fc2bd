// The booster resets on the snake, the spawn protection, the glow fade and the two small companions.
#include "tests/support/ArenaFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/arena/BehaviorUtils.h"
#include "game/arena/movementsLocal.h"

using namespace arena_testing;

TEST_F(ArenaTest, ThePlayerStartsEveryLifeProtectedForEightSecondsWithTheIconShown) {
    Snake& player = arena.spawnPlayer();
    // The flag reads the other way round from its name: false while the protection lasts, true
    // once it has ended.
    EXPECT_FALSE(player.isDefending) << "protected from creation on";
    EXPECT_TRUE(player.defenderBoosterIcon->activeSelf());
    // Eight seconds at 60 frames a second are 480 frames, so the protection must outlast frame 479
    // and end in the one after it.
    arena.frames(479);
    EXPECT_FALSE(player.isDefending);
    arena.frames(1);
    EXPECT_TRUE(player.isDefending);
    EXPECT_FALSE(player.defenderBoosterIcon->activeSelf());
}

TEST_F(ArenaTest, AComputerSnakeIsNotProtectedOnCreation) {
    Snake& computer = arena.spawnComputer(300);
    arena.frames(1);
    EXPECT_FALSE(computer.isDefending);  // the class default: computer snakes never check it
    // Ten seconds, longer than the player's eight, so a protection timer started by mistake would
    // have flipped the flag by now.
    arena.frames(600);
    EXPECT_FALSE(computer.isDefending);
}

TEST_F(ArenaTest, TheEarliestPendingSpeedResetEndsTheBooster) {
    Snake& player = arena.spawnPlayer();
    arena.frames(1);
    player.speed = 90.0f;  // a speed booster at t0
    // Each call starts a five-second reset of its own, and a later call neither cancels nor
    // extends an earlier one. The speed itself is set by the caller.
    player.normalizeSpeed();
    player.glowCheck = true;
    arena.frames(180);
    player.speed = 90.0f;  // a second one 3 s later
    player.normalizeSpeed();
    // 180 + 119 = 299 frames since the first call, one short of its five seconds.
    arena.frames(119);
    EXPECT_FLOAT_EQ(player.speed, 90.0f);
    arena.frames(1);  // 5 s after the first
    EXPECT_FLOAT_EQ(player.speed, 50.0f);
    EXPECT_FALSE(player.glowCheck);
    // The speed is already back at 50, so a second reset would not show. A different value makes
    // it visible.
    player.speed = 25.0f;
    arena.frames(180);  // 8 s: the second reset
    EXPECT_FLOAT_EQ(player.speed, 50.0f);
}

TEST_F(ArenaTest, TheMagnetIconHidesFiveSecondsAfterThePickUp) {
    Snake& player = arena.spawnPlayer();
    arena.frames(1);
    engine::LogCapture log;
    player.normalizeMagnet();
    EXPECT_TRUE(player.magnetBoosterIcon->activeSelf());
    arena.frames(299);
    EXPECT_TRUE(player.magnetBoosterIcon->activeSelf());
    arena.frames(1);
    EXPECT_FALSE(player.magnetBoosterIcon->activeSelf());
    EXPECT_TRUE(log.contains("magnet off"));
}

TEST_F(ArenaTest, TheGlowAlphaMovesByAtMostTwiceTheFrameTimeTowardTheSprintState) {
    Snake& player = arena.spawnPlayer();
    arena.frames(1);
    // Belongs to no object in the scene, so only the direct calls below change its alpha.
    engine::SpriteRenderer glow;
    glow.color.a = 0.0f;
    player.speedMultiplier = 1.8f;
    player.ControlGlow(glow);
    EXPECT_NEAR(glow.color.a, 2.0f / 60.0f, 1e-6f);
    // One step is 2/60, so a full fade takes 30 steps. The surplus calls show that the alpha stops
    // exactly at its end value and does not overshoot.
    for (int i = 0; i < 40; ++i) player.ControlGlow(glow);
    EXPECT_FLOAT_EQ(glow.color.a, 1.0f);
    player.speedMultiplier = 1.0f;
    player.ControlGlow(glow);
    EXPECT_NEAR(glow.color.a, 1.0f - 2.0f / 60.0f, 1e-6f);
    for (int i = 0; i < 40; ++i) player.ControlGlow(glow);
    EXPECT_FLOAT_EQ(glow.color.a, 0.0f);
}

TEST_F(ArenaTest, CoinsPickedUpInALifeAreCreditedToTheBalance) {
    Snake& player = arena.spawnPlayer();
    arena.frames(1);
    coins.persistantCoins = 40;
    player.coinsCounter = 7;
    // The coins of the life are added to the saved balance, 40 + 7, and do not replace it.
    player.coinsCountUpdateForMainMenu();
    EXPECT_EQ(coins.persistantCoins, 47);
    player.playFoodEatenSound();
    EXPECT_EQ(player.foodEatenSound->playCount(), 1u);
}

TEST_F(ArenaTest, MakeVisibleSetsEveryDrawerInTheTreeAndPassesObjectsWithoutOne) {
    engine::GameObject& root = engine.createObject("root");
    auto& a = root.addComponent<engine::SpriteRenderer>();
    // Has no renderer but a child that does, so the walk must go on below an object it has nothing
    // to set on.
    engine::GameObject& bare = engine.createObject("bare", &root.transform());
    engine::GameObject& deep = engine.createObject("deep", &bare.transform());
    auto& b = deep.addComponent<engine::SpriteRenderer>();
    engine::GameObject& side = engine.createObject("side", &root.transform());
    auto& c = side.addComponent<engine::SpriteRenderer>();
    // Already off before the first call, so switching the tree on must set every renderer to the
    // given state, not restore what it had before.
    c.setEnabled(false);

    BehaviorUtils::MakeVisible(root, false);
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(c.enabled());
    BehaviorUtils::MakeVisible(root, true);
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(b.enabled());
    EXPECT_TRUE(c.enabled());
}

TEST_F(ArenaTest, MovementsLocalDriftsTwoUnitsPerSecondAlongItsOwnUpAxis) {
    engine::GameObject& drifter = engine.createObject("drifter");
    drifter.transform().setPosition({3, 0, 4});
    // Tipped over so that its up axis lies along +x.
    drifter.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    drifter.addComponent<movementsLocal>();
    arena.frames(60);
    const glm::vec3 p = drifter.transform().position();
    // Turning the up axis (0, 1, 0) by -90 degrees about z gives (1, 0, 0). Sixty frames are one
    // second, so x goes from 3 to 5 while y and z stay put.
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 4.0f, 1e-4f);
}
