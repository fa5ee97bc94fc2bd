// The death sequence: one replacement, the fade near the camera, food from the body, removal, game over.
#include "tests/support/ArenaFixture.h"

#include "engine/render/Camera.h"
#include "engine/services/Preferences.h"

using namespace arena_testing;

namespace {

// The tests below steer the death sequence by where this camera stands. With it close to the snake
// the body fades first, while with it far away, or with no camera at all, the body is deactivated
// at once.
engine::GameObject& cameraAt(Arena& arena, glm::vec3 at) {
    engine::GameObject& camera = arena.engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition(at);
    return camera;
}

}  // namespace

// No frame runs between the two calls and the count, so the replacement has to appear inside the
// first call, and the second call has to find the snake already dying and add nothing. One snake
// plus one replacement makes two.
TEST_F(ArenaTest, DeathRoutineCalledTwiceAsksForOneReplacement) {
    arena.population(1000.0f);
    Snake& snake = arena.spawnComputer(300, {50, 0, 0});
    arena.frames(12);
    ASSERT_EQ(arena.snakeCount(), 1);
    snake.DeathRoutine();
    snake.DeathRoutine();
    EXPECT_TRUE(snake.dieing);
    EXPECT_EQ(arena.snakeCount(), 2);
    Snake* replacement = nullptr;
    for (Snake* s : engine.world().findObjectsOfType<Snake>()) {
        if (s != &snake) replacement = s;
    }
    ASSERT_NE(replacement, nullptr);
    EXPECT_FALSE(replacement->isPlayer);
    EXPECT_FALSE(headOf(*replacement).IsPlayer);
    const int p = replacement->points;
    // The three ranges are the size classes a replacement can be drawn from. Two of them overlap
    // between 3500 and 3999, so together they allow 250 to 999 and 2500 to 5999, and a score such
    // as 1500 would fail.
    EXPECT_TRUE((p >= 250 && p < 1000) || (p >= 2500 && p < 4000) || (p >= 3500 && p < 6000)) << p;
    EXPECT_LE(glm::length(replacement->transform().position()), 1000.0f);
}

TEST_F(ArenaTest, ReplacementScoresComeFromTheThreeSizeClasses) {
    Population& population = arena.population(1000.0f);
    // Swapping the population's template keeps 300 replacements cheap and leaves their scores
    // untouched, since a disabled snake never grows or moves.
    population.snakePrefab = engine::ObjectTemplate("Counted", [](engine::GameObject& root) {
        // No head, and switched off so that it never starts: it only holds the score it was given.
        root.addComponent<Snake>().setEnabled(false);
    });
    std::vector<int> small, medium, big;
    for (int i = 0; i < 300; ++i) {
        Snake& snake = arena.spawnComputer(300, {0, 0, 0});
        snake.DeathRoutine();
        engine.destroy(snake.gameObject());
    }
    for (Snake* s : engine.world().findObjectsOfType<Snake>()) {
        // A snake with a head is one that was spawned to die. The replacements come from the
        // headless template, so a missing head is what tells them apart.
        if (s->SnakeHead.get()) continue;
        const int p = s->points;
        if (p >= 250 && p < 1000) {
            small.push_back(p);
        } else if (p >= 2500 && p < 3500) {
            medium.push_back(p);
        } else if (p >= 3500 && p < 6000) {
            big.push_back(p);  // [3500, 4000) is shared by the medium and big classes
        } else {
            ADD_FAILURE() << "score " << p << " is in no class";
        }
    }
    // The sum shows that every one of the 300 deaths left exactly one replacement.
    EXPECT_EQ(small.size() + medium.size() + big.size(), 300u);
    // The floors are loose because the draws are random. The medium floor is the lowest, as medium
    // scores from 3500 to 3999 are counted as big here.
    EXPECT_GT(small.size(), 60u);
    EXPECT_GT(medium.size(), 30u);
    EXPECT_GT(big.size(), 60u);
}

TEST_F(ArenaTest, FarFromTheCameraThereIsNoFadeTheBodyTurnsIntoFoodAtOnceAndTheSnakeGoesASecondLater) {
    cameraAt(arena, {0, 0, 0});
    FoodManager& foods = arena.foodManager();
    Snake& snake = arena.spawnComputer(300, {300, 0, 0});
    snake.speed = 0.0f;
    arena.frames(12);
    ASSERT_EQ(entries(snake), 10);
    const auto ref = engine::OwningRef<Snake>::to(snake);  // read after its removal
    // This is a copy, so the checks after the death do not depend on what the sequence does to the
    // snake's own list.
    std::vector<engine::Ref<engine::GameObject>> body = snake.snakePieces;

    snake.DeathRoutine();
    for (const auto& entry : body) EXPECT_FALSE(entry->activeSelf()) << "deactivated at once";
    EXPECT_EQ(foods.foodPool.size(), 9u) << "one item per segment; the head leaves none";
    EXPECT_EQ(pieceAt(snake, 5).spriteRenderer->color.a, 1.0f) << "no fade";
    // The tag stays as it was too: on this route the snake is not untagged, unlike in the fade
    // near the camera.
    EXPECT_EQ(pieceAt(snake, 5).gameObject().tag(), "Snake");

    // 59 frames of 1/60 s end just short of a second, and the single frame after them completes
    // it. Splitting the wait this way pins the removal to one exact frame.
    arena.frames(59);
    EXPECT_TRUE(ref) << "still there just before the second is over";
    arena.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref->points, 300) << "still readable";
    EXPECT_EQ(foods.foodPool.size(), 9u) << "removal of the inactive body adds no more food";
}

TEST_F(ArenaTest, NearTheCameraTheSnakeFadesForHalfASecondUntaggedThenTurnsIntoFood) {
    cameraAt(arena, {0, 100, 0});
    FoodManager& foods = arena.foodManager();
    Snake& snake = arena.spawnComputer(300, {100, 0, 0});
    snake.speed = 0.0f;
    arena.frames(12);
    engine::Ref<Snake> ref = engine::Ref<Snake>::to(snake);

    snake.DeathRoutine();
    Piece& piece = pieceAt(snake, 4);
    // The first step of the fade happens inside the call itself: one frame of 1/60 s out of 0.5 s
    // takes off 1/30, which leaves about 0.967 before any further frame has run.
    EXPECT_NEAR(piece.spriteRenderer->color.a, 1.0f - (1.0f / 60.0f) / 0.5f, 1e-4f);
    EXPECT_EQ(piece.gameObject().tag(), "Untagged");
    EXPECT_EQ(headOf(snake).gameObject().tag(), "Untagged");
    // Together with the step made by the call, these 14 frames make 15 steps of 1/30, so half of
    // the opacity is gone. Head and segments must fade in step, and no food may appear yet.
    arena.frames(14);
    EXPECT_NEAR(piece.spriteRenderer->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(headOf(snake).spriteRenderer->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(piece.gameObject().activeSelf());
    EXPECT_TRUE(foods.foodPool.empty());

    int framesToFood = 0;
    while (foods.foodPool.empty() && framesToFood < 100) {
        arena.frames(1);
        ++framesToFood;
    }
    // A fade of half a second is 30 steps, of which 15 are done. The remaining 15, or one more if
    // rounding leaves a trace of opacity, explain the tolerance of one frame.
    EXPECT_NEAR(framesToFood, 16, 1) << "the fade lasts half a second";
    EXPECT_EQ(foods.foodPool.size(), 9u);
    EXPECT_FALSE(headOf(snake).gameObject().activeSelf());
    // The second before removal counts from the end of the fade: 55 frames after the food appears
    // the snake is still there, and after 65 it is gone.
    arena.frames(55);
    EXPECT_TRUE(ref);
    arena.frames(10);
    EXPECT_FALSE(ref);
}

TEST_F(ArenaTest, ADyingHeadStandsStillWhileTheBodyClosesUpBehindIt) {
    cameraAt(arena, {0, 100, 0});
    Snake& snake = arena.spawnComputer(300, {0, 0, 0});
    arena.frames(30);
    const glm::vec3 head = headTransform(snake).position();
    const float tailDistance = glm::distance(head, snake.snakePieces.back()->transform().position());
    snake.DeathRoutine();
    // 20 frames stay within the 30 of the fade, so the segments are still active and moving. While
    // the head was travelling they trailed behind their points, and those stretched gaps now
    // shrink.
    arena.frames(20);
    EXPECT_EQ(headTransform(snake).position(), head);
    EXPECT_LT(glm::distance(head, snake.snakePieces.back()->transform().position()), tailDistance);
}

TEST_F(ArenaTest, ASnakeThatDiesWhileGrowingStopsGrowing) {
    // 6000 points call for 200 entries at 30 points each, far more than 20 frames can add, so the
    // snake is certain to be still growing when it dies.
    Snake& snake = arena.spawnComputer(6000);
    arena.frames(20);
    snake.DeathRoutine();  // no camera: the body is deactivated at once
    const int atDeath = entries(snake);
    arena.frames(30);
    EXPECT_EQ(entries(snake), atDeath);
    for (const auto& entry : snake.snakePieces) EXPECT_FALSE(entry->activeSelf());
}

TEST_F(ArenaTest, ThePlayersDeathReachesTheMatchManagerOnceWithTheFinalPointsReadable) {
    arena.population(1000.0f);
    cameraAt(arena, {0, 100, 0});
    Snake& player = arena.spawnPlayer();
    arena.matchManager(&player);
    player.speed = 0.0f;
    arena.frames(30);
    // The score is set only after the snake has settled, and to a value that no spawn would give,
    // so finding 1234 later proves that it was read from this snake at the end.
    player.points = 1234;
    engine::LogCapture log;
    const int snakesBefore = arena.snakeCount();

    // Only the head is moved. One unit beyond the radius of 1000 is enough, and the next frame has
    // to notice it without any contact.
    headTransform(player).setPosition({1001, 0, 0});  // out of the arena
    arena.frames(1);
    EXPECT_TRUE(player.dieing);
    EXPECT_EQ(arena.snakeCount(), snakesBefore + 1) << "the player's death also adds a computer-driven snake";
    // Two seconds outlast the half-second fade and the one-second wait for removal together, so
    // the sequence is over whichever route it took.
    arena.frames(120);
    // The game over ran once, reading the final points: they are the best score now.
    EXPECT_EQ(log.countContaining("no interstitial at game over"), 1);
    EXPECT_EQ(engine.preferences().getInt("hiScore"), 1234);
    EXPECT_FALSE(Snake::player) << "removed from the scene";
    EXPECT_EQ(Snake::player->points, 1234) << "and still readable";
    EXPECT_EQ(coins.currentLevelScore, 1234);
}

TEST_F(ArenaTest, WithoutAPopulationOrAMatchManagerADeathSaysSoAndTheGameGoesOn) {
    engine::LogCapture log;
    Snake& player = arena.spawnPlayer();
    arena.frames(5);
    player.DeathRoutine();
    arena.frames(70);
    EXPECT_FALSE(Snake::player);
    // Each missing partner is reported once, although 70 frames pass, and the snake is still
    // removed at the end.
    EXPECT_EQ(log.countContaining("the arena radius is 1000"), 1);
    EXPECT_EQ(log.countContaining("no replacement snake"), 1);
    EXPECT_EQ(log.countContaining("no game-over screen"), 1);
}
