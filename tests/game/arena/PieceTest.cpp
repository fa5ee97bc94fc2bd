// Body segments: following, turning, heights, spacing, glow and the food they leave behind.
#include "tests/support/ArenaFixture.h"

#include "game/arena/HeadingMath.h"

using namespace arena_testing;

namespace {

// A computer-driven snake standing still (speed 0) with the head and n segments, settled in place.
Snake& stillSnake(Arena& arena, int segments, glm::vec3 at = glm::vec3(0.0f)) {
    // Every entry stands for 30 points and the head is an entry too, hence the extra one: 3
    // segments need 120 points.
    Snake& snake = arena.spawnComputer(30 * (segments + 1), at);
    snake.startingPoints = 30;
    snake.speed = 0.0f;
    // The first frames let the segments appear and the 30 after them let the body settle. Each
    // frame at 1/60 s leaves about 0.59 of a segment's distance to its point, so after 30 frames
    // next to nothing is left.
    arena.frames(segments + 30);
    return snake;
}

// Works out independently where a segment should come to rest: 2.5 units, times the root's scale,
// straight behind the entry ahead. The segment's own height is kept, so distances to this point
// measure only the plane. The index must be at least 1, as the head has no entry ahead.
glm::vec3 followPoint(Snake& snake, int index) {
    const engine::Transform& ahead = snake.snakePieces.at(static_cast<std::size_t>(index - 1))->transform();
    const glm::vec3 p = ahead.position() - ahead.forward() * (2.5f * snake.transform().localScale().x);
    return {p.x, pieceAt(snake, index).transform().position().y, p.z};
}

// A frame time in seconds, and the share of the remaining distance that a segment should close in
// one such frame.
struct FollowCase {
    double frameTime;
    float factor;
};

// Not built on ArenaTest, because each case needs an arena with its own frame time.
class SegmentFollow : public ::testing::TestWithParam<FollowCase> {};

}  // namespace

TEST_P(SegmentFollow, ClosesAFrameTimeDependentShareOfTheDistanceToItsPointBehindTheEntryAhead) {
    const FollowCase c = GetParam();
    Arena arena(c.frameTime);
    Snake& snake = stillSnake(arena, 1);
    Piece& piece = pieceAt(snake, 1);
    const glm::vec3 target = followPoint(snake, 1);
    // The segment must rest on its point beforehand, otherwise the share measured below would
    // include movement left over from growing.
    ASSERT_NEAR(glm::distance(piece.transform().position(), target), 0.0f, 1e-4f);

    // The head stands still, so the target does not move and whatever distance is gone after one
    // frame was closed by the segment. At 1/60 s about 5.92 of the 10 units remain, a share of
    // 0.408.
    piece.transform().setPosition(target + glm::vec3(10.0f, 0.0f, 0.0f));
    arena.frames(1);
    const float left = glm::distance(piece.transform().position(), target);
    EXPECT_NEAR(1.0f - left / 10.0f, c.factor, 1e-4f);
}

// The expected shares fit 0.3 + 0.65 * time / 0.1, with the time capped at 0.1 s. One sixtieth of
// a second is a sixth of that cap, and a frame of 0.25 s closes no more than one of 0.1 s, so a
// slow frame never carries a segment past its point.
INSTANTIATE_TEST_SUITE_P(FrameRates, SegmentFollow,
                         ::testing::Values(FollowCase{1.0 / 60.0, 0.3f + 0.65f / 6.0f},  // about 0.41
                                           FollowCase{0.1, 0.95f}, FollowCase{0.25, 0.95f}));

TEST_F(ArenaTest, EachNewSegmentStartsOneHundredthLowerThanTheEntryAheadAndKeepsItsHeight) {
    Snake& snake = arena.spawnComputer(600);
    arena.frames(25);
    ASSERT_EQ(entries(snake), 20);
    for (int i = 1; i < entries(snake); ++i) {
        const float ahead = snake.snakePieces[static_cast<std::size_t>(i - 1)]->transform().position().y;
        EXPECT_NEAR(pieceAt(snake, i).transform().position().y, ahead - 0.01f, 1e-5f) << "segment " << i;
    }
    arena.frames(120);  // moving and turning never change the heights
    for (int i = 1; i < entries(snake); ++i) {
        // Measured from the head at height 0, the steps add up: segment 19 lies at -0.19.
        EXPECT_NEAR(pieceAt(snake, i).transform().position().y, -0.01f * static_cast<float>(i), 1e-4f);
    }
}

// On its point a segment has no distance left and so no direction to face. It has to keep the
// rotation it has, here an arbitrary 70 degrees, instead of turning toward a zero vector.
TEST_F(ArenaTest, ASegmentOnItsTargetPointKeepsItsRotation) {
    Snake& snake = stillSnake(arena, 1);
    Piece& piece = pieceAt(snake, 1);
    piece.transform().setPosition(followPoint(snake, 1));
    const glm::quat odd = glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0));
    piece.transform().setRotation(odd);
    arena.frames(1);
    EXPECT_LT(angleBetween(piece.transform().forward(), odd * glm::vec3(0, 0, 1)), 1e-3f);
}

TEST_F(ArenaTest, ASegmentFacesItsTargetDirectionAtOnceAtOrdinaryFrameRates) {
    Snake& snake = stillSnake(arena, 1);
    Piece& piece = pieceAt(snake, 1);
    // Starting 6 units away leaves about 3.5 after the frame, so there is still a clear direction
    // to compare with. The segment moves straight at its point, so that direction is the same
    // before and after the move.
    piece.transform().setPosition(followPoint(snake, 1) + glm::vec3(6.0f, 0.0f, 0.0f));
    arena.frames(1);
    const glm::vec3 direction = followPoint(snake, 1) - piece.transform().position();
    EXPECT_LT(angleBetween(piece.transform().forward(), direction), 0.01f);
}

namespace {

// The gap is expected to be 2.5 times the root's scale, whatever the thickness.
struct GapCase {
    float rootScale;
    float thickness;
    float gap;
};

class SegmentGap : public ArenaTest, public ::testing::WithParamInterface<GapCase> {};

}  // namespace

TEST_P(SegmentGap, FollowsTheRootsScaleNotTheThickness) {
    const GapCase c = GetParam();
    Snake& snake = stillSnake(arena, 3);
    snake.transform().setLocalScale(glm::vec3(c.rootScale));
    snake.referenceScale = c.thickness;
    // Applies the new thickness to the head, so that a gap depending on it would show up.
    headOf(snake).controlScaleHead();
    arena.frames(60);
    for (int i = 1; i < entries(snake); ++i) {
        const glm::vec3 a = snake.snakePieces[static_cast<std::size_t>(i - 1)]->transform().position();
        const glm::vec3 b = pieceAt(snake, i).transform().position();
        // Compared in the plane only, since each segment also lies 0.01 lower than the one ahead.
        EXPECT_NEAR(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), c.gap, 1e-3f) << "segment " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SegmentGap,
                         ::testing::Values(GapCase{1.0f, 1.0f, 2.5f}, GapCase{2.0f, 1.0f, 5.0f},
                                           GapCase{1.0f, 1.4f, 2.5f}, GapCase{0.5f, 1.4f, 1.25f}));

TEST_F(ArenaTest, TheBodyFollowsTheHeadAlongItsPath) {
    Snake& snake = arena.spawnComputer(300);
    arena.frames(20);
    snake.SnakeHead->aimodule->direction = {1.0f, 0.0f, 0.0f};
    // Two seconds give the tail time to come round the bend as well. The half unit allowed
    // sideways covers what is left of the curve.
    arena.frames(120);
    // After the turn everything lies on a line behind the head, heading +x.
    const glm::vec3 head = headTransform(snake).position();
    for (int i = 1; i < entries(snake); ++i) {
        const glm::vec3 p = pieceAt(snake, i).transform().position();
        EXPECT_LT(p.x, head.x) << "segment " << i;
        EXPECT_NEAR(p.z, head.z, 0.5f) << "segment " << i;
        EXPECT_LT(angleBetween(pieceAt(snake, i).transform().forward(), {1, 0, 0}), 1.0f);
    }
}

namespace {

struct FoodCase {
    const char* name;
    bool withManager;
    bool remove;  // removed from the scene; otherwise deactivated
    friend void PrintTo(const FoodCase& c, std::ostream* os) { *os << c.name; }
};

class SegmentFood : public ArenaTest, public ::testing::WithParamInterface<FoodCase> {};

}  // namespace

TEST_P(SegmentFood, ADeactivatedOrRemovedSegmentAsksForOneFoodItemWhereItWas) {
    const FoodCase c = GetParam();
    // The manager exists before the snake does, and stays null in the cases that check a body can
    // vanish without one.
    FoodManager* foods = c.withManager ? &arena.foodManager() : nullptr;
    if (foods) foods->candies = {engine.sprites().add("candy0", 32, 32), engine.sprites().add("candy1", 32, 32)};
    Snake& snake = stillSnake(arena, 4, {40, 0, 20});
    Piece& piece = pieceAt(snake, 2);
    // Read before the segment goes, because the piece may not be used once it has been removed.
    const glm::vec3 where = piece.transform().position();
    if (foods) {
        ASSERT_TRUE(foods->foodPool.empty());
    }

    if (c.remove) {
        engine.destroy(piece.gameObject());
    } else {
        piece.gameObject().setActive(false);
    }
    arena.frames(1);
    // Without a manager the segment must vanish quietly: no item appears and nothing fails.
    if (!foods) {
        EXPECT_TRUE(engine.world().findAllWithTag("Food").empty());
        return;
    }
    ASSERT_EQ(foods->foodPool.size(), 1u);
    const engine::Transform& item = foods->foodPool[0]->transform();
    // The distance includes height, so the item must also take over the segment's depth: segment 2
    // lies at -0.02, well outside the tolerance.
    EXPECT_NEAR(glm::distance(item.position(), where), 0.0f, 1e-4f);
    EXPECT_NEAR(item.localScale().x, 1.35f, 1e-6f) << "food from a body is 1.35 times the template's size";

    arena.frames(10);
    EXPECT_EQ(foods->foodPool.size(), 1u) << "one item per segment, once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentFood,
                         ::testing::Values(FoodCase{"Deactivated", true, false}, FoodCase{"Removed", true, true},
                                           FoodCase{"DeactivatedWithoutManager", false, false},
                                           FoodCase{"RemovedWithoutManager", false, true}),
                         [](const ::testing::TestParamInfo<FoodCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, ThePlayersSegmentsGlowExactlyWhileGlowCheckIsSet) {
    Snake& player = arena.spawnPlayer();
    Snake& computer = arena.spawnComputer(300, {200, 0, 0});
    arena.frames(15);
    Piece& mine = pieceAt(player, 3);
    Piece& theirs = pieceAt(computer, 3);
    EXPECT_FALSE(mine.glowPart->activeSelf());

    // Both snakes get the flag, so the only difference between them is who drives them. The flag
    // does nothing by itself until the segments pick it up in the next frame.
    player.glowCheck = true;
    computer.glowCheck = true;
    arena.frames(1);
    EXPECT_TRUE(mine.glowPart->activeSelf());
    EXPECT_FALSE(theirs.glowPart->activeSelf()) << "a computer-driven snake's segments keep the template's glow";

    player.glowCheck = false;
    arena.frames(1);
    EXPECT_FALSE(mine.glowPart->activeSelf());
}

TEST_F(ArenaTest, SegmentsAreBoundToTheirSnakeAtTheirPlaceInTheBodyList) {
    Snake& snake = arena.spawnComputer(300);
    arena.frames(12);
    for (int i = 1; i < entries(snake); ++i) {
        Piece& piece = pieceAt(snake, i);
        // The head is entry 0 of the list, so a segment's index is also its position there, and
        // the entry it follows is at the index before it.
        EXPECT_EQ(piece.PieceIndex, i);
        EXPECT_EQ(piece.snakeParameters.get(), &snake);
        EXPECT_EQ(piece.transform().parent(), &snake.transform());
        EXPECT_EQ(piece.gameObject().tag(), "Snake");
    }
}

TEST_F(ArenaTest, ThePlayersBodyStaysOneBandWhileSteeringInCirclesAndSprinting) {
    Snake& player = arena.spawnPlayer();
    arena.frames(200);
    player.points = 3000;
    // 3000 points allow 100 entries. The head is already one of them, so at most 99 calls add a
    // segment, and the rest must leave the length alone.
    for (int meal = 0; meal < 100; ++meal) player.ControlSnakeLenght();
    ASSERT_EQ(entries(player), 100);
    // The skin pictures' disc spans 100 of their 128 pixels.
    const float disc = SnakeTemplates::kPictureSize * 100.0f / 128.0f;
    float widest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        // The stick turns by 0.02 radians a frame, 12 radians in all, which is almost two full
        // circles. The sprint covers the second half, so both speeds are tested while turning.
        input.setAxis("Horizontal", std::sin(frame * 0.02f));
        input.setAxis("Vertical", std::cos(frame * 0.02f));
        input.setButton("Jump", frame >= 300);
        arena.frames(1);
        for (int i = 1; i < entries(player); ++i) {
            const glm::vec3 a = player.snakePieces[static_cast<std::size_t>(i - 1)]->transform().position();
            widest = std::max(widest, glm::distance(a, pieceAt(player, i).transform().position()));
        }
    }
    EXPECT_LT(widest, disc) << "neighbouring segments' pictures always overlap";
    // A moving segment trails its resting gap of 2.5, so a wider gap proves that the body really
    // was travelling and that the upper bound was put to the test.
    EXPECT_GT(widest, 2.5f);
}

TEST_F(ArenaTest, TheBodysKeptPlacesAreWhereTheSegmentsAreUntilOneIsWrittenFromOutside) {
    // A survey of many segments (the autopilot's) reads the body's places instead of the objects: they must be
    // the very values a look at the segment gives, and a segment moved from outside must send it to the object.
    Snake& snake = arena.spawnComputer(900, {40.0f, 0.0f, -25.0f});
    arena.frames(150);
    snake.SnakeHead->aimodule->direction = {1.0f, 0.0f, 0.3f};
    // Only a few frames after the change of direction the body is still bending, so the segments
    // have different headings and moves when their places are compared.
    arena.frames(7);
    const glm::vec3 offset = snake.transform().localPosition();
    const SnakeBody& body = snake.body();
    glm::vec3 at;
    EXPECT_FALSE(body.keptPosition(0, offset, at)) << "the head is not the body's";
    ASSERT_GT(entries(snake), 20);
    for (int i = 1; i < entries(snake); ++i) {
        ASSERT_TRUE(body.keptPosition(static_cast<std::size_t>(i), offset, at)) << "segment " << i;
        const engine::Transform& t = pieceAt(snake, i).transform();
        // Exact equality is intended, with no tolerance: a survey that reads the kept places must
        // decide just as one that reads the objects.
        EXPECT_EQ(at, t.lookPosition()) << "segment " << i;
        EXPECT_EQ(at, t.position()) << "segment " << i;
    }
    // Writing one transform must invalidate that segment's kept place alone; its neighbour,
    // segment 6, still answers.
    pieceAt(snake, 5).transform().setPosition({1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(body.keptPosition(5, offset, at)) << "written from outside: the transform knows better";
    EXPECT_TRUE(body.keptPosition(6, offset, at));
    // The number of entries is one past the last valid index, and asking for it must be refused
    // rather than read beyond the list.
    EXPECT_FALSE(body.keptPosition(static_cast<std::size_t>(entries(snake)), offset, at)) << "past the tail";
    arena.frames(1);
    EXPECT_TRUE(body.keptPosition(5, offset, at)) << "taken over by the next move";
    EXPECT_EQ(at, pieceAt(snake, 5).transform().position());
}
