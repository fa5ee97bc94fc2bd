// Length, thickness and sprint of a snake (the root component Snake).
#include "tests/support/ArenaFixture.h"

#include <gmock/gmock.h>

using namespace arena_testing;

namespace {

// Frames a new snake spends growing: the first 3 seconds after its first frame.
constexpr int kGrowingFrames = 180;

// The target is a whole-number division, 8000 / 30 = 266. A long snake does not get there by
// growing alone: at one entry a frame, three seconds give it about 180.
struct LengthCase {
    int points;
    int entriesAfterGrowing;  // one entry per frame during the first 3 seconds, at most the target
    int target;               // points / 30, the head included
};

class SnakeLength : public ArenaTest, public ::testing::WithParamInterface<LengthCase> {};

}  // namespace

TEST_P(SnakeLength, GrowsOneEntryPerFrameForThreeSecondsThenOnePerMealUpToPointsOverThirty) {
    const LengthCase c = GetParam();
    Snake& snake = arena.spawnComputer(c.points);
    arena.frames(1);
    ASSERT_EQ(entries(snake), 2) << "the head, and the first segment of the first frame";
    // Stops at the target for short snakes. The long ones run to frame 99 and hold 100 entries
    // then, still well inside the growing time.
    for (int frame = 2; frame < 100 && entries(snake) < c.target; ++frame) {
        const int before = entries(snake);
        arena.frames(1);
        ASSERT_EQ(entries(snake), before + 1) << "frame " << frame;
    }
    // Runs past the end of the growing time whichever frame the loop above stopped at.
    arena.frames(kGrowingFrames + 20);
    // 180 frames of 1/60 s add up to 3 s only within a float's rounding, so the last growing frame may or may not
    // count.
    EXPECT_GE(entries(snake), std::min(c.entriesAfterGrowing, c.target));
    // For 8000 points this allows 180 or 181 entries. For 300 points both bounds are 10, because
    // the target caps them.
    EXPECT_LE(entries(snake), std::min(c.entriesAfterGrowing + 1, c.target));

    const int settled = entries(snake);
    arena.frames(60);
    EXPECT_EQ(entries(snake), settled) << "after the first 3 seconds only meals change the body";

    // A direct call stands for a meal and adds at most one entry. The 8000-point snake needs about
    // 86 of them to reach 266, so the rest show that the body stops at its target.
    for (int meal = 0; meal < 200; ++meal) snake.ControlSnakeLenght();
    EXPECT_EQ(entries(snake), c.target);
    EXPECT_EQ(snake.points, c.points);
}

INSTANTIATE_TEST_SUITE_P(Points, SnakeLength,
                         ::testing::Values(LengthCase{300, 10, 10}, LengthCase{330, 11, 11}, LengthCase{8000, 180, 266},
                                           LengthCase{7000, 180, 233}));

TEST_F(ArenaTest, AScoreBelowTheStartingPointsIsRaisedAtTheNextLengthCheck) {
    Snake& snake = arena.spawnComputer(120);
    arena.frames(1);
    EXPECT_EQ(snake.points, 300);
    // The floor is applied by every length check, not just by the one at the start of a life.
    snake.points = 10;
    snake.ControlSnakeLenght();
    EXPECT_EQ(snake.points, 300);
}

TEST_F(ArenaTest, FewerPointsRemoveOneTailSegmentPerLengthCheck) {
    Snake& snake = arena.spawnComputer(450);
    arena.frames(kGrowingFrames + 5);
    // 450 / 30 = 15, the head included. After the growing time no frame changes the length, so
    // each change below comes from a direct call.
    ASSERT_EQ(entries(snake), 15);
    // A handle that turns false once its object is destroyed, so it can still be tested after the
    // segment has left the list.
    engine::Ref<engine::GameObject> tail = snake.snakePieces.back();
    snake.points = 300;
    snake.ControlSnakeLenght();
    EXPECT_EQ(entries(snake), 14);
    // The segment leaves the list at once, but its object gets a frame to go from the scene.
    arena.frames(1);
    EXPECT_FALSE(tail) << "the tail segment is removed from the scene";
    // Four calls bring 14 down to the new target, 300 / 30 = 10. The other sixteen must remove
    // nothing more.
    for (int i = 0; i < 20; ++i) snake.ControlSnakeLenght();
    EXPECT_EQ(entries(snake), 10);
    EXPECT_EQ(snake.snakePieces.front().get(), &headOf(snake).gameObject()) << "the head stays entry 0";
}

// A saved score of 0 stands for a fresh start with 300 points. Any entry count is the starting
// score over 30: 1290 / 30 = 43.
struct RespawnCase {
    int gameOverScore;
    int gameOverCoins;
    int startingPoints;
    int entries;
};

class PlayerStart : public ArenaTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(PlayerStart, ARespawnedLifeStartsFromTheScoreAtDeathWithItsCoins) {
    const RespawnCase c = GetParam();
    // The saved score, coins and game count have to be in place before the player starts, because
    // its start takes them over.
    coins.gameOverScore = c.gameOverScore;
    coins.gameOverCoins = c.gameOverCoins;
    coins.totalGamesPlayed = 4;
    Snake& player = arena.spawnPlayer();
    arena.frames(kGrowingFrames + 5);
    EXPECT_EQ(player.startingPoints, c.startingPoints);
    EXPECT_EQ(player.points, c.startingPoints);
    EXPECT_EQ(entries(player), c.entries);
    EXPECT_EQ(player.coinsCounter, c.gameOverCoins);
    EXPECT_EQ(coins.totalGamesPlayed, 5) << "every life counts as a game played";
    EXPECT_TRUE(player.isPlayer);
    EXPECT_EQ(Snake::player.get(), &player);
}

INSTANTIATE_TEST_SUITE_P(Lives, PlayerStart,
                         ::testing::Values(RespawnCase{0, 0, 300, 10}, RespawnCase{1290, 49, 1290, 43}));

// The target is 1 plus 0.05 for each thousand points: 300 points give 1.015, 8000 points give 1.4.
struct ThicknessCase {
    int points;
    float target;
};

class SnakeThickness : public ArenaTest, public ::testing::WithParamInterface<ThicknessCase> {};

TEST_P(SnakeThickness, MovesByTheFrameTimesFractionTowardFivePercentPerThousandPoints) {
    const ThicknessCase c = GetParam();
    Snake& snake = arena.spawnComputer(c.points);
    // Each step closes 1/60 of the remaining distance, so 360 steps leave (59/60)^360, about 0.24
    // percent. Starting from 1 with 8000 points that is about 0.001, inside the tolerance below.
    arena.frames(kGrowingFrames + 5);
    // Two steps a frame for 3 seconds settle the thickness on its target.
    EXPECT_NEAR(snake.referenceScale, c.target, 2e-3f);

    // Set back to 1 so that a single step has a known result: for 8000 points, 1 + 0.4 / 60, about
    // 1.0067.
    snake.referenceScale = 1.0f;
    snake.ControlSnakeLenght();  // one meal: one step of 1/60 of the distance
    EXPECT_NEAR(snake.referenceScale, 1.0f + (c.target - 1.0f) / 60.0f, 1e-6f);
    for (int meal = 0; meal < 3000; ++meal) snake.ControlSnakeLenght();
    EXPECT_NEAR(snake.referenceScale, c.target, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, SnakeThickness,
                         ::testing::Values(ThicknessCase{300, 1.015f}, ThicknessCase{1000, 1.05f},
                                           ThicknessCase{8000, 1.4f}));

TEST_F(ArenaTest, ASegmentAddedSinceTheLastMealKeepsScaleOne) {
    Snake& snake = arena.spawnComputer(900);
    arena.frames(kGrowingFrames + 5);
    ASSERT_EQ(entries(snake), 30);
    // Growing alone does not bring the thickness to the pieces; this call passes it on, to the
    // head and to the segments that exist at this moment.
    headOf(snake).controlScaleHead();  // a meal: the head and the body take the thickness
    // Kept in a local because the next length check moves referenceScale another step, while the
    // pieces keep the value passed on here.
    const float thickness = snake.referenceScale;
    ASSERT_GT(thickness, 1.04f);
    EXPECT_FLOAT_EQ(headTransform(snake).localScale().x, thickness);
    EXPECT_FLOAT_EQ(pieceAt(snake, 29).transform().localScale().x, thickness);

    // 930 / 30 = 31, just enough for one more segment.
    snake.points = 930;
    snake.ControlSnakeLenght();  // the next meal adds a segment before the head passes the thickness on
    ASSERT_EQ(entries(snake), 31);
    // A full frame shows that nothing passes the thickness on between meals: the new segment stays
    // at 1 and the older ones keep theirs.
    arena.frames(1);
    EXPECT_EQ(pieceAt(snake, 30).transform().localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(pieceAt(snake, 29).transform().localScale().x, thickness);
}

namespace {

// The before and after flags together tell a state that is left alone from one that is set. At 300
// points the cases start from both off and both on and must end as they began.
struct SprintCase {
    const char* name;
    int points;
    bool jump;
    bool flameBefore;
    bool zoomBefore;
    float multiplier;  // 0: the template's sprint factor
    bool flameAfter;
    bool zoomAfter;
    friend void PrintTo(const SprintCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerSprint : public ArenaTest, public ::testing::WithParamInterface<SprintCase> {};

}  // namespace

TEST_P(PlayerSprint, NeedsMoreThanThreeHundredPointsAndTheSprintButton) {
    const SprintCase c = GetParam();
    Snake& player = arena.spawnPlayer();
    arena.frames(kGrowingFrames + 5);
    // Set after the growing time, straight on the field, so that exactly 300 and 301 are what the
    // next sprint step sees.
    player.points = c.points;
    player.flameEffect->setActive(c.flameBefore);
    player.zoomControl = c.zoomBefore;
    input.setButton("Jump", c.jump);
    arena.frames(1);
    const float expected = c.multiplier == 0.0f ? SnakeTemplates::kPlayerSprintFactor : c.multiplier;
    EXPECT_FLOAT_EQ(player.speedMultiplier, expected);
    EXPECT_EQ(player.flameEffect->activeSelf(), c.flameAfter);
    EXPECT_EQ(player.zoomControl, c.zoomAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSprint,
    ::testing::Values(
        // At exactly 300 points nothing but the factor changes: the flame and the zoom flag keep their state.
        SprintCase{"At300HeldFlameOff", 300, true, false, false, 1.0f, false, false},
        SprintCase{"At300HeldFlameOn", 300, true, true, true, 1.0f, true, true},
        SprintCase{"At301Held", 301, true, false, false, 0.0f, true, true},
        // Not held: the zoom-out booster's flag lasts only until the next sprint step.
        SprintCase{"At301NotHeld", 301, false, true, true, 1.0f, false, false}),
    [](const ::testing::TestParamInfo<SprintCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, TheSprintFactorIsTheOneOnTheFirstFrameAndAComputerSnakeKeepsItsOwn) {
    Snake& player = arena.spawnPlayer();
    Snake& computer = arena.spawnComputer(2000, {300, 0, 0});
    // Set before the first frame and different from both 1 and the player's factor, so any write
    // to it by the sprint step would show.
    computer.speedMultiplier = 1.3f;
    arena.frames(1);
    player.points = 2000;
    input.setButton("Jump", true);
    arena.frames(1);
    EXPECT_FLOAT_EQ(player.speedMultiplier, SnakeTemplates::kPlayerSprintFactor);
    input.setButton("Jump", false);
    // Releasing the button overwrites the multiplier with 1. The factor can return on the next
    // press only because it was remembered from the first frame, so it must not be reread from
    // this field later.
    arena.frames(1);
    EXPECT_FLOAT_EQ(player.speedMultiplier, 1.0f);
    input.setButton("Jump", true);
    arena.frames(1);
    EXPECT_FLOAT_EQ(player.speedMultiplier, SnakeTemplates::kPlayerSprintFactor) << "no cost, no cooldown";
    EXPECT_EQ(player.points, 2000);
    EXPECT_FLOAT_EQ(computer.speedMultiplier, 1.3f) << "the sprint button is the player's";
    EXPECT_FALSE(computer.zoomControl);
}

TEST_F(ArenaTest, TheSprintMovesThePlayerFasterByTheFactor) {
    Snake& player = arena.spawnPlayer();
    arena.frames(kGrowingFrames + 5);
    player.points = 1000;
    input.setButton("Jump", true);
    arena.frames(1);  // the sprint step runs after the head's move of this frame
    // Measured after the first sprint frame, since that frame's move was still made at the old
    // multiplier. From here on all 60 moves use the factor.
    const glm::vec3 before = headTransform(player).position();
    arena.frames(60);
    // The straight distance equals the path only because the joystick stays centred and the
    // heading does not change.
    const float covered = glm::distance(before, headTransform(player).position());
    EXPECT_NEAR(covered, SnakeTemplates::kPlayerSpeed * SnakeTemplates::kPlayerSprintFactor, 0.01f);
}
