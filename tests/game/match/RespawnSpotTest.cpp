// Where a respawned life starts: clear of every snake of the brand-new arena, while a first life starts where the
// scene puts it.
#include "tests/support/MatchFixture.h"

#include "game/match/RespawnSpot.h"

namespace {

using match_testing::Match;

// The nearest part of any other snake to the player's head, on the arena's plane.
float nearestOtherPart(Match& match) {
    const glm::vec3 head = match.player().SnakeHead->transform().position();
    float nearest = 1e9f;
    for (Snake* other : match.engine.world().findObjectsOfType<Snake>()) {
        if (other == &match.player()) continue;
        for (const auto& part : other->snakePieces) {
            if (!part || !part->activeInHierarchy()) continue;
            const glm::vec3 at = part->transform().position();
            nearest = std::min(nearest, glm::length(glm::vec2(at.x - head.x, at.z - head.z)));
        }
    }
    return nearest;
}

TEST(RespawnSpot, ARespawnedHeadHasNoBodyWithinTheSafeRadiusInAnyOfManyArenas) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Match match;
        match.engine.random().seed(seed);
        match.coins().gameOverScore = 2400;  // as respawningPlayerSame leaves it
        match.start();
        match.frames(1);
        auto* spot = match.player().gameObject().getComponent<RespawnSpot>();
        ASSERT_NE(spot, nullptr);
        EXPECT_GT(nearestOtherPart(match), spot->safeRadius);
        EXPECT_GE(spot->clearance(match.player().SnakeHead->transform().position()), 0.0f);
        // And the bodies that grow in the first seconds leave the protected start its room.
        match.seconds(1.0);
        EXPECT_GT(nearestOtherPart(match), spot->safeRadius * 0.5f);
        EXPECT_TRUE(match.player().defenderBoosterIcon->activeSelf()) << "the protection is shown";
    }
}

TEST(RespawnSpot, AFirstLifeStartsWhereTheScenePutsIt) {
    Match match;
    match.start();
    match.frames(1);
    const glm::vec3 head = match.player().SnakeHead->transform().position();
    EXPECT_LT(glm::length(glm::vec2(head.x, head.z)), 2.0f);
}

}  // namespace
