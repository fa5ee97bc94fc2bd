// How the arena shows what happens: what is drawn over what, the food a death leaves, the pop of a meal and the
// light of a sprint.
#include "tests/support/ArenaFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/Burst.h"
#include "game/arena/SprintGlow.h"
#include "game/food/Food.h"
#include "game/scenes/FoodTemplates.h"

#include <tuple>

using namespace arena_testing;

namespace {

// What the world pass orders by, in its order: layer, height, then sort order.
std::tuple<int, float, int> drawKey(const engine::SpriteRenderer& r) {
    // Tuples compare element by element: height decides only between equal layers, and sort order
    // only between equal layers and heights. A smaller key is drawn earlier and so lies
    // underneath.
    return {r.sortingLayer, r.gameObject().transform().position().y, r.sortOrder};
}

// Takes the last entry, which is a body piece only if the snake has more than one; the test
// asserts that before calling.
const engine::SpriteRenderer& bodyPicture(Snake& snake) { return *pieceAt(snake, entries(snake) - 1).spriteRenderer; }

}  // namespace

// Compares draw keys instead of rendered pixels, so the snakes and the food can stand apart and
// need not overlap.
TEST_F(ArenaTest, FoodLiesUnderEverySnakeHeadsLieOverBodiesAndThePlayerOverItsRivals) {
    arena.addSnakeSprites();
    Snake& player = arena.spawnPlayer({0, 0, 0});
    Snake& rival = arena.spawnComputer(600, {40, 0, 0});
    engine::GameObject& pellet = engine.instantiate(FoodTemplates::food(), glm::vec3(20, 0, 0));
    engine::GameObject& group = engine.instantiate(FoodTemplates::groupedFood(), glm::vec3(30, 0, 0));
    engine::GameObject& booster = engine.instantiate(FoodTemplates::booster(FoodTemplates::Booster::Speed),
                                                     glm::vec3(35, 0, 0));
    arena.frames(30);
    ASSERT_GT(entries(player), 1);
    ASSERT_GT(entries(rival), 1);

    const auto rivalBody = drawKey(bodyPicture(rival));
    const auto rivalHead = drawKey(*headOf(rival).spriteRenderer);
    const auto playerBody = drawKey(bodyPicture(player));
    const auto playerHead = drawKey(*headOf(player).spriteRenderer);
    // The grouped food carries its picture on its first child, not on its root, hence child(0).
    for (const engine::GameObject* food : {&pellet, &group.transform().child(0).gameObject(), &booster}) {
        const auto key = drawKey(*food->getComponent<engine::SpriteRenderer>());
        EXPECT_LT(key, rivalBody) << food->name() << " under the rival's body";
        EXPECT_LT(key, playerBody) << food->name() << " under the player's body";
    }
    EXPECT_LT(rivalBody, rivalHead) << "a head over its body";
    EXPECT_LT(playerBody, playerHead);
    // Together with the two checks before it this fixes the whole chain: rival body, rival head,
    // player body, player head.
    EXPECT_LT(rivalHead, playerBody) << "where they cross, the player's snake over the rival";
}

// Everything the death is measured against (segment positions, pool size, skin colours) is noted
// before the collision. The dropped items are then found by index: the food for segment k is
// expected at foodPool[before + k], so the test relies on items being appended in body order.
TEST_F(ArenaTest, ADyingBodyLeavesBigFoodInItsSkinsColoursWhereItLayAndAFlashAtItsHead) {
    arena.addSnakeSprites();
    SkinsSetup::build(engine);
    FoodManager& foods = arena.foodManager();
    Snake& snake = arena.spawnComputer(600, {300, 0, 0});
    // At speed 0 the body stays put, so the positions noted below still hold when it turns into
    // food.
    snake.speed = 0.0f;
    // In view: the body fades for half a second before it turns into food.
    engine::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition({300, 0, 0});
    Snake& player = arena.spawnPlayer({-300, 0, 0});
    player.speed = 0.0f;
    arena.frames(30);
    // Starts at 1 to skip the head, which leaves no item of its own: a snake of n pieces is
    // expected to drop n - 1.
    std::vector<glm::vec3> bodyAt;
    for (std::size_t i = 1; i < snake.snakePieces.size(); ++i)
        bodyAt.push_back(snake.snakePieces[i]->transform().position());
    const std::size_t before = foods.foodPool.size();
    const engine::Color first = snake.skinColour(0), second = snake.skinColour(1);
    // If the skin colours were white, the colour check on the items could pass without any skin
    // having been applied.
    ASSERT_FALSE(first == engine::Color::white()) << "the scene's skins give the colours";

    // It runs into the player's head, as a rival does.
    headOf(snake).onTriggerEnter(*headOf(player).gameObject().getComponent<engine::TriggerVolume>());
    auto* flash = headOf(snake).transform().find("DeathFlash")->gameObject().getComponent<Burst>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isPlaying());
    // 40 frames at 60 per second are about 0.67 s, enough for the half-second fade to finish and
    // the food to appear.
    arena.frames(40);

    ASSERT_EQ(foods.foodPool.size(), before + bodyAt.size()) << "one item per segment";
    for (std::size_t k = 0; k < bodyAt.size(); ++k) {
        const engine::GameObject& item = *foods.foodPool[before + k];
        const auto& picture = *item.getComponent<Food>()->spriteRenderer;
        // An item may lie up to 6 units from its segment, so a little scatter passes.
        EXPECT_NEAR(glm::distance(item.transform().position(), bodyAt[k]), 0.0f, 6.0f) << "where the body lay";
        // Either skin colour is accepted for any item; the test does not fix which segment gets
        // which.
        EXPECT_TRUE(picture.color == first || picture.color == second) << "item " << k;
        EXPECT_FLOAT_EQ(picture.size, FoodTemplates::kDroppedFoodSize);
    }
    EXPECT_FALSE(flash->isPlaying()) << "the flash is over before the body has faded";

    // Eaten and brought back, an item is everyday food again.
    engine::GameObject& dropped = *foods.foodPool[before];
    foods.objectPoolTurnOff(dropped);
    EXPECT_LT(dropped.getComponent<Food>()->spriteRenderer->size, FoodTemplates::kDroppedFoodSize);
}

// The pop is a Burst on a "Mouth" child of the head. It is checked twice: right after the meal,
// when it has to be visible in the meal's colour, and half a second later, when it has to be gone.
TEST_F(ArenaTest, EveryMealPopsAtTheEatersMouthInTheMealsColour) {
    arena.addSnakeSprites();
    arena.foodManager();
    Snake& rival = arena.spawnComputer(600, {0, 0, 0});
    rival.speed = 0.0f;
    arena.frames(3);
    // Made away from the head and moved into its mouth once eatable: eating is on first contact.
    engine::GameObject& pellet = engine.instantiate(FoodTemplates::food(), glm::vec3(60, 0, 0));
    arena.frames(3);
    pellet.transform().setPosition(headTransform(rival).position());
    arena.physicsFrames();
    // The lookup is guarded so that a head without a mouth fails at the assertion below instead of
    // dereferencing null here.
    engine::GameObject* mouth = headTransform(rival).find("Mouth") ? &headTransform(rival).find("Mouth")->gameObject()
                                                                   : nullptr;
    ASSERT_NE(mouth, nullptr);
    auto* pop = mouth->getComponent<Burst>();
    ASSERT_NE(pop, nullptr);
    // A pellet counts as eaten if it is already inactive, or still active but marked as being
    // eaten; only an active, unmarked one fails.
    EXPECT_FALSE(pellet.activeInHierarchy() && !pellet.getComponent<Food>()->isBeingEaten()) << "eaten";
    const engine::Color meal = pellet.getComponent<Food>()->spriteRenderer->color;
    // Alpha stays out of the colour match because it carries the fade: above 0 now, and 0 after 30
    // more frames.
    const engine::Color ring = pop->picture->color;
    EXPECT_NEAR(ring.r, meal.r, 1e-4f);
    EXPECT_NEAR(ring.g, meal.g, 1e-4f);
    EXPECT_GT(ring.a, 0.0f) << "the pop shows";
    arena.frames(30);
    EXPECT_FLOAT_EQ(pop->picture->color.a, 0.0f) << "and is gone within half a second";
}

// Holds the sprint button on a long snake, measures how far the lit sprites reach from the head,
// then releases the button and expects the whole effect to be inactive.
TEST_F(ArenaTest, ASprintLightsTheWholeBodyAndEndsWithIt) {
    arena.addSnakeSprites();
    Snake& player = arena.spawnPlayer({0, 0, 0});
    // The points and the 120 frames give the body time to grow past 20 entries, so that reaching
    // the tail means covering a real distance.
    player.points = 2000;
    arena.frames(120);
    ASSERT_GT(entries(player), 20);
    input.setButton("Jump", true);
    arena.frames(5);
    ASSERT_TRUE(player.flameEffect->activeInHierarchy());
    const auto* glow = player.flameEffect->getComponent<SprintGlow>();
    ASSERT_NE(glow, nullptr);
    int lit = 0;
    float farthest = 0.0f;
    // Lights with zero alpha are skipped, so both the count and the farthest distance describe
    // visible ones only.
    for (const auto& light : glow->lights) {
        if (light->color.a <= 0.0f) continue;
        ++lit;
        farthest = std::max(farthest, glm::distance(light->transform().position(), headTransform(player).position()));
    }
    // An empty list would satisfy this as 0 == 0, but farthest would then remain 0 and the tail
    // check would fail.
    EXPECT_EQ(lit, static_cast<int>(glow->lights.size()));
    const float tail = glm::distance(player.snakePieces.back()->transform().position(),
                                     headTransform(player).position());
    EXPECT_NEAR(farthest, tail, 1.0f) << "the light reaches the tail";
    input.setButton("Jump", false);
    arena.frames(2);
    EXPECT_FALSE(player.flameEffect->activeInHierarchy());
}
