// The population: the initial snakes by size class, replacements for the dead, where new snakes land.
#include "tests/support/ArenaFixture.h"
#include "tests/support/ExpectMisuse.h"

using namespace arena_testing;

namespace {

// A stand-in snake that only holds the score it is given: no head, and switched off so that it never starts.
void standIn(engine::GameObject& root) { root.addComponent<Snake>().setEnabled(false); }

// Its template, so that many can be drawn cheaply.
engine::ObjectTemplate countedSnake() { return engine::ObjectTemplate("Counted", standIn); }

std::vector<Snake*> snakesInOrder(engine::Engine& engine) { return engine.world().findObjectsOfType<Snake>(); }

}  // namespace

TEST_F(ArenaTest, TheDefaultPopulationIsTwentySmallTenMediumAndFiveBigSnakesInTheirScoreRanges) {
    // The fixture's population starts with all three counts at zero, so the class defaults are
    // copied in from a fresh Population before the first frame creates the snakes.
    Population& population = arena.population();
    population.small = Population().small;
    population.medium = Population().medium;
    population.big = Population().big;
    ASSERT_EQ(population.small + population.medium + population.big, 35) << "the class defaults";
    arena.frames(1);  // the population's first frame; the new snakes have not had theirs yet
    // These pointers are used again after the second frame, so no snake may be destroyed before
    // the end of the test.
    const std::vector<Snake*> snakes = snakesInOrder(engine);
    ASSERT_EQ(snakes.size(), 35u);
    struct Class {
        int count, from, to;
    };
    const Class classes[] = {{20, 250, 1000}, {10, 2500, 4000}, {5, 4000, 8000}};
    // Runs on across the classes instead of restarting: snakes 0 to 19 are small, 20 to 29 medium
    // and 30 to 34 big.
    std::size_t next = 0;
    for (const Class& c : classes) {
        for (int i = 0; i < c.count; ++i, ++next) {
            const Snake& snake = *snakes[next];
            EXPECT_GE(snake.points, c.from) << "snake " << next;
            EXPECT_LT(snake.points, c.to) << "snake " << next;
            EXPECT_FALSE(snake.isPlayer);
            EXPECT_FALSE(snake.SnakeHead->IsPlayer);
        }
    }
    // The scores had to be checked before this frame, in which the snakes run their own first
    // length check: a snake drawn at 250 now stands at 300, and its drawn score is lost.
    arena.frames(1);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_GE(snakes[i]->points, 300) << "small scores are raised to 300";
}

TEST_F(ArenaTest, WithAllCountsZeroTheArenaStartsEmptyAndEachDeathStillAddsOne) {
    arena.population();  // 0, 0, 0
    arena.frames(5);
    EXPECT_EQ(arena.snakeCount(), 0);

    Snake& computer = arena.spawnComputer(500, {100, 0, 0});
    arena.frames(5);
    computer.DeathRoutine();
    EXPECT_EQ(arena.snakeCount(), 2) << "the dying snake and its replacement";
    // One and a half seconds, long enough for the dying snake to leave the scene, so the one still
    // counted is its replacement.
    arena.frames(90);
    EXPECT_EQ(arena.snakeCount(), 1);

    Snake& player = arena.spawnPlayer({-100, 0, 0});
    arena.frames(5);
    player.DeathRoutine();
    arena.frames(90);
    // One is the replacement of the computer snake from the first half, the other the replacement
    // of the player.
    EXPECT_EQ(arena.snakeCount(), 2) << "the player's death adds a computer-driven snake too";
}

TEST_F(ArenaTest, NewSnakesLandWithinTheRadiusOfTheTemplatesPlaceAtTwiceItsHeight) {
    Population& population = arena.population(300.0f);
    const glm::vec3 place(100.0f, 7.0f, -50.0f);
    population.snakePrefab = engine::ObjectTemplate("Placed", standIn, place);
    // If the places are spread evenly over the disc, about 87 percent lie within 280 of the centre
    // (280² / 300²). The chance that all 400 do is then far below one in a billion, so the lower
    // bound on the farthest one is not a matter of luck.
    for (int i = 0; i < 400; ++i) population.SpawnSnake(500);
    float farthest = 0.0f;
    for (Snake* snake : snakesInOrder(engine)) {
        const glm::vec3 p = snake->transform().position();
        EXPECT_FLOAT_EQ(p.y, 14.0f);
        farthest = std::max(farthest, glm::distance(glm::vec2(p.x, p.z), glm::vec2(place.x, place.z)));
    }
    EXPECT_LE(farthest, 300.0f + 1e-3f);
    EXPECT_GT(farthest, 280.0f) << "the whole disc is used";
}

TEST_F(ArenaTest, TheComputerSnakeTemplateLiesAtHeightZeroAndItsSnakesStayLevel) {
    Population& population = arena.population(400.0f);
    // Zero is the one height that landing at twice the template's height leaves unchanged; any
    // other would lift the snakes off the plane.
    EXPECT_EQ(population.snakePrefab.position(), glm::vec3(0.0f));
    for (int i = 0; i < 3; ++i) population.SpawnSnake(2000);
    arena.frames(240);
    for (Snake* snake : snakesInOrder(engine)) {
        EXPECT_NEAR(headTransform(*snake).position().y, 0.0f, 1e-4f);
        EXPECT_NEAR(headTransform(*snake).forward().y, 0.0f, 1e-4f) << "the brain's heading has no climb";
    }
}

namespace {

// One count is 3000 and the other two are 0, so all snakes found belong to the range under test.
// The lower bound belongs to the range, the upper one does not.
struct RangeCase {
    const char* name;
    int small, medium, big;
    int from, to;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class ScoreRanges : public ArenaTest, public ::testing::WithParamInterface<RangeCase> {};

}  // namespace

TEST_P(ScoreRanges, ExcludeTheirUpperBounds) {
    const RangeCase c = GetParam();
    Population& population = arena.population(100.0f, c.small, c.medium, c.big);
    population.snakePrefab = countedSnake();
    arena.frames(1);
    // Both start beyond the opposite end of the range, so an empty list fails: for Small, highest
    // would stay at 249 and miss the check near the top.
    int lowest = c.to, highest = c.from - 1;
    for (Snake* snake : snakesInOrder(engine)) {
        lowest = std::min(lowest, snake->points);
        highest = std::max(highest, snake->points);
    }
    EXPECT_GE(lowest, c.from);
    EXPECT_LT(highest, c.to) << "at most " << c.to - 1;
    // Enough draws that the top of the range shows up: the range is not narrower than it should be.
    EXPECT_GE(highest, c.to - (c.to - c.from) / 100);
    // The margin is one percent in whole numbers. For Small, 750 / 100 gives 7, so the lowest
    // score must be at most 257 and the highest at least 993; for Big the margin is 40.
    EXPECT_LE(lowest, c.from + (c.to - c.from) / 100);
}

INSTANTIATE_TEST_SUITE_P(Classes, ScoreRanges,
                         ::testing::Values(RangeCase{"Small", 3000, 0, 0, 250, 1000},
                                           RangeCase{"Medium", 0, 3000, 0, 2500, 4000},
                                           RangeCase{"Big", 0, 0, 3000, 4000, 8000}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, TheSceneInstanceIsTheLatestPopulationAndGoesWithItsObject) {
    Population& first = arena.population();
    EXPECT_EQ(Population::instance.get(), &first);
    engine.destroy(first.gameObject());
    // The destroyed object gets a frame to go before the handle is read; after that the handle
    // must test as empty instead of still naming the first population.
    arena.frames(1);
    EXPECT_FALSE(Population::instance);
    Population& second = arena.population();
    EXPECT_EQ(Population::instance.get(), &second);
}

TEST_F(ArenaTest, APopulationLeftWithoutItsTemplateIsTheBuildersMistakeAndCreatesNothing) {
    Population& population = arena.population();
    population.snakePrefab = engine::ObjectTemplate();
    EXPECT_MISUSE(population.SpawnSnake(500), "set snakePrefab in the scene builder");
    EXPECT_EQ(arena.snakeCount(), 0);
}

TEST_F(ArenaTest, AfterTheTimedClockHasRunOutDeathsAreNotReplacedSoTheArenaEmptiesOnce) {
    PhotonGameManager& manager = arena.matchManager(nullptr);
    arena.population(300.0f, 4, 2, 1);
    arena.frames(60);
    ASSERT_EQ(arena.snakeCount(), 7);
    // Any value below zero counts as time up, however small.
    manager.gameTimeCheck = -0.01f;
    arena.frames(2);
    // The count would rise above 4 + 2 + 1 = 7 here if a death still brought a replacement,
    // because the dying snakes are still in the scene and counted.
    EXPECT_EQ(arena.snakeCount(), 7) << "all dying, none created";
    arena.frames(120);
    EXPECT_EQ(arena.snakeCount(), 0);
    arena.frames(120);
    EXPECT_EQ(arena.snakeCount(), 0) << "no snake is created and killed frame after frame";
}
