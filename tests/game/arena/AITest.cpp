// The steering brain: fleeing from other snakes on every physics step, turning toward food once as it comes into
// range, the wander routine's spots, and a sensing volume whose contacts reach the brain only.
#include "tests/support/ArenaFixture.h"

#include "game/arena/HeadFollower.h"
#include "game/scenes/FoodTemplates.h"

using namespace arena_testing;

namespace {

// One physics step per frame, so "after this frame" and "after this physics step" are the same.
class BrainTest : public ::testing::Test {
protected:
    Arena arena{0.02};
    engine::Engine& engine = arena.engine;

    // A computer-driven snake with its brain at work, neither moving nor turning, so that what is in range
    // stays in range.
    Snake& stillThinker(glm::vec3 at, int points = 300) {
        Snake& snake = arena.spawnThinkingComputer(points, at);
        snake.speed = 0.0f;
        snake.rotatingSpeed = 0.0f;
        return snake;
    }
    static AI& brainOf(Snake& snake) { return *snake.SnakeHead->aimodule; }
    static glm::vec3 brainPosition(Snake& snake) { return brainOf(snake).transform().position(); }

    // A lone body segment of no snake of ours: its root is itself.
    engine::GameObject& looseSegment(glm::vec3 at) { return engine.instantiate(SnakeTemplates::segment(), at); }

    static glm::vec3 fleeFrom(Snake& snake, glm::vec3 other) {
        glm::vec3 d = brainPosition(snake) - other;
        d.y = brainPosition(snake).y;
        return d;
    }
};

void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
        << what << " (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST_F(BrainTest, TheBrainRidesOnTheHeadOnAnObjectOfItsOwnWithTheSensingVolume) {
    Snake& snake = arena.spawnThinkingComputer(300, {20, 0, 30});
    AI& brain = brainOf(snake);
    EXPECT_NE(&brain.gameObject(), &snake.SnakeHead->gameObject());
    EXPECT_EQ(&brain.transform().root(), &snake.transform()) << "part of the snake";
    EXPECT_FALSE(brain.transform().isChildOf(snake.SnakeHead->transform()));
    EXPECT_EQ(brain.gameObject().layer(), ArenaLayers::Sensor);
    EXPECT_TRUE(brain.gameObject().compareTag("Untagged"));
    EXPECT_NE(brain.gameObject().getComponent<engine::TriggerVolume>(), nullptr);
    EXPECT_EQ(snake.aiModule.get(), &brain);
    arena.frames(60);
    expectNear(brainPosition(snake), headTransform(snake).position(), "follows the head");
    EXPECT_LT(angleBetween(brain.transform().forward(), headTransform(snake).forward()), 1e-3f);
}

TEST_F(BrainTest, AnotherSnakesSegmentPermanentlyInRangeMakesItFleeOnEveryPhysicsStep) {
    Snake& snake = stillThinker({0, 0, 0});
    const glm::vec3 segmentAt(4, -0.5f, 12);
    looseSegment(segmentAt);
    arena.frames(1);
    AI& brain = brainOf(snake);
    const glm::vec3 flee = fleeFrom(snake, segmentAt);
    EXPECT_FLOAT_EQ(flee.y, 0.0f) << "the brain's own height, not the difference of heights";
    bool sawWander = false;
    // Across the wander routine's next turn (10 s): whatever it writes lasts at most one physics step.
    for (int frame = 0; frame < 600; ++frame) {
        brain.direction = glm::vec3(123.0f);  // a mark: each step must write over it
        arena.frames(1);
        if (glm::distance(brain.direction, flee) > 1e-4f) {
            sawWander = true;
            EXPECT_LE(glm::length(glm::vec2(brain.direction.x, brain.direction.z) +
                                  glm::vec2(brainPosition(snake).x, brainPosition(snake).z)),
                      AI::kWanderRadius + 1e-3f)
                << "only the wander routine writes anything else";
            arena.frames(1);
            expectNear(brain.direction, flee, "fleeing again at the next step");
        }
    }
    EXPECT_TRUE(sawWander) << "the wander routine did run in between";
    EXPECT_FALSE(snake.dieing);
}

TEST_F(BrainTest, ItsOwnBodyAndUntaggedObjectsInRangeLeaveTheHeadingAlone) {
    Snake& snake = stillThinker({0, 0, 0}, 900);  // 29 segments behind and beside the head
    engine::GameObject& untagged = looseSegment({2, 0, 10});
    untagged.setTag("Untagged");
    arena.frames(2);
    AI& brain = brainOf(snake);
    const glm::vec3 wander = brain.direction;
    ASSERT_GT(glm::length(wander), 0.0f);
    arena.frames(200);
    expectNear(brain.direction, wander, "the wander heading stands");
}

TEST_F(BrainTest, AFoodItemAttractsOnlyWhenItEntersTheRange) {
    Snake& snake = stillThinker({0, 0, 0});
    arena.frames(2);
    AI& brain = brainOf(snake);
    // In the sensing range, out of the eating volume's reach.
    engine::GameObject& item = engine.instantiate(FoodTemplates::food(), {-3, 0, 16});
    arena.frames(1);
    glm::vec3 chase = item.transform().position() - brainPosition(snake);
    chase.y = brainPosition(snake).y;
    expectNear(brain.direction, chase, "turned toward the food as it came in");

    brain.direction = glm::vec3(0, 0, 1);
    arena.frames(100);
    expectNear(brain.direction, {0, 0, 1}, "staying in range, the food no longer pulls");

    item.transform().setPosition({-3, 0, 60});
    arena.frames(1);
    item.transform().setPosition({3, 0, 18});
    arena.frames(1);
    chase = glm::vec3(3, 0, 18) - brainPosition(snake);
    chase.y = 0.0f;
    expectNear(brain.direction, chase, "coming in again, it pulls again");
}

TEST_F(BrainTest, TwoComputerSnakesInEachOthersRangeFleeAndNeverDieOfIt) {
    // Head to head, 12 apart: each is in the other's range.
    Snake& a = arena.spawnThinkingComputer(600, {0, 0, 0});
    Snake& b = arena.spawnThinkingComputer(600, {0, 0, 12});
    b.transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    arena.frames(2);
    EXPECT_LT(brainOf(a).direction.z, 0.0f) << "a turns away from b";
    EXPECT_GT(brainOf(b).direction.z, 0.0f) << "b turns away from a";
    for (int frame = 0; frame < 500; ++frame) {
        arena.frames(1);
        ASSERT_FALSE(a.dieing) << "frame " << frame;
        ASSERT_FALSE(b.dieing) << "frame " << frame;
    }
}

TEST_F(BrainTest, TheWanderSpotLiesWithin250OfTheCentreAtTheStartingHeight) {
    // Far from the centre and above the plane; no food or snake in range, so only the wander routine writes.
    const glm::vec3 start(400, 5, -300);
    Snake& snake = stillThinker(start);
    AI& brain = brainOf(snake);
    float farthest = 0.0f;
    int spots = 0;
    for (int period = 0; period < 40; ++period) {
        arena.frames(1);
        const glm::vec3 spot = brain.direction + brainPosition(snake);
        EXPECT_NEAR(spot.y, start.y, 1e-4f);
        farthest = std::max(farthest, glm::length(glm::vec2(spot.x, spot.z)));
        ++spots;
        arena.frames(static_cast<int>(AI::kWanderSeconds / 0.02) - 1);
    }
    EXPECT_EQ(spots, 40);
    EXPECT_LE(farthest, AI::kWanderRadius + 1e-3f);
    EXPECT_GT(farthest, 150.0f) << "the whole 250 disc is in play";
}

TEST_F(BrainTest, TheWanderHeadingHoldsForTenSeconds) {
    Snake& snake = stillThinker({100, 0, 100});
    AI& brain = brainOf(snake);
    arena.frames(1);
    const glm::vec3 first = brain.direction;
    arena.frames(499);  // 10 s after the routine started
    expectNear(brain.direction, first, "unchanged until the routine's next turn");
    arena.frames(1);
    EXPECT_GT(glm::distance(brain.direction, first), 1e-3f) << "a new spot";
}

TEST_F(BrainTest, TheSensingVolumeNeverReachesTheHeadsCollisionRules) {
    // The unprotected player's body lies across the computer snake's sensing range, clear of its head.
    Snake& player = arena.spawnPlayer({12, 0, 10});
    player.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    player.speed = 0.0f;
    Snake& computer = stillThinker({0, 0, 0});
    arena.frames(2);
    player.isDefending = true;
    const int kills = arena.coins.totalKills;
    arena.frames(100);
    EXPECT_FALSE(player.dieing);
    EXPECT_FALSE(computer.dieing);
    EXPECT_EQ(arena.coins.totalKills, kills);
    // The brain saw the player: it flees from one of his parts.
    bool fleeing = false;
    for (const auto& part : player.snakePieces) {
        const glm::vec3 away = fleeFrom(computer, part->transform().position());
        fleeing = fleeing || glm::distance(brainOf(computer).direction, away) < 1e-4f;
    }
    EXPECT_TRUE(fleeing);
}

TEST_F(BrainTest, WhenTheHeadGoesOffTheBrainGoesOffWithItsRoutines) {
    Snake& snake = stillThinker({0, 0, 0});
    arena.frames(2);
    AI& brain = brainOf(snake);
    snake.SnakeHead->gameObject().setActive(false);
    arena.frames(1);
    EXPECT_FALSE(brain.gameObject().activeInHierarchy());
    const glm::vec3 held = brain.direction;
    arena.frames(600);
    expectNear(brain.direction, held, "no more wandering");
}

TEST_F(BrainTest, ComputerSnakesDoNotSprintOnTheirFlag) {
    Snake& snake = arena.spawnThinkingComputer(3000, {0, 0, 0});
    snake.rotatingSpeed = 0.0f;  // a straight line, so the distance is the path
    arena.frames(2);
    const float factor = snake.speedMultiplier;
    brainOf(snake).sprint = true;
    arena.frames(1);
    EXPECT_FLOAT_EQ(snake.speedMultiplier, factor);
    const glm::vec3 before = headTransform(snake).position();
    arena.frames(50);
    EXPECT_NEAR(glm::distance(headTransform(snake).position(), before), SnakeTemplates::kComputerSpeed, 0.5f)
        << "one second at the template's pace";
}
