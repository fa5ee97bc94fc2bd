// The magnet field: what it pulls, where the pull ends, and that it pulls only while its object shows.
#include "tests/support/ArenaFixture.h"

#include "game/food/Food.h"
#include "game/food/MagnetField.h"
#include "game/scenes/FoodTemplates.h"

using namespace arena_testing;

namespace {

class MagnetTest : public ArenaTest {
protected:
    // A field on its own, like the one under the player's magnet icon.
    MagnetField& field(glm::vec3 at) {
        engine::GameObject& object = engine.createObject("MagnetField");
        object.setLayer(ArenaLayers::Magnet);
        object.transform().setPosition(at);
        object.addComponent<engine::TriggerVolume>(SnakeTemplates::kMagnetRadius);
        return object.addComponent<MagnetField>();
    }

    engine::GameObject& foodAt(glm::vec3 at) { return engine.instantiate(FoodTemplates::food(), at); }

    static void expectAt(const engine::GameObject& object, glm::vec3 where, const char* what) {
        EXPECT_NEAR(glm::distance(object.transform().position(), where), 0.0f, 1e-4f) << what;
    }
};

}  // namespace

TEST_F(MagnetTest, AnObjectNotTaggedFoodIsNotMoved) {
    field({0, 0, 0});
    engine::GameObject& other = engine.createObject("NotFood");
    other.setLayer(ArenaLayers::Food);
    other.addComponent<engine::TriggerVolume>(1.0f);
    other.transform().setPosition({20, 0, 0});
    arena.frames(60);
    expectAt(other, {20, 0, 0}, "left where it was");
}

TEST_F(MagnetTest, AnEnteringItemIsOneUnitBelowTheFieldsCentrePointFourSecondsLaterFollowingTheField) {
    MagnetField& magnet = field({0, 0, 0});
    engine::GameObject& item = foodAt({25, 0, 10});
    engine::GameObject& booster = engine.instantiate(FoodTemplates::booster(FoodTemplates::Booster::Coin),
                                                     {-20, 0, -15});
    arena.frames(2);  // the first physics step: both enter
    ASSERT_EQ(magnet.pullCount(), 2) << "boosters are food too";
    // The field moves on for a while, as a snake's head does; the pull aims at where it is now.
    for (int frame = 0; frame < 10; ++frame) {
        magnet.transform().setPosition(magnet.transform().position() + glm::vec3(1.5f, 0, 0));
        arena.frames(1);
    }
    arena.frames(12);  // the pull's 24th step of 1/60 s (one came with the contact): 0.4 s of pulling
    const glm::vec3 end = magnet.transform().position() - glm::vec3(0, 1, 0);
    expectAt(item, end, "pulled in");
    expectAt(booster, end, "pulled in");
    arena.frames(1);
    EXPECT_EQ(magnet.pullCount(), 0) << "the pulls are over";
}

TEST_F(MagnetTest, HidingTheFieldMidPullLeavesTheItemWhereItWas) {
    MagnetField& magnet = field({0, 0, 0});
    engine::GameObject& item = foodAt({30, 0, 0});
    arena.frames(8);
    const glm::vec3 midway = item.transform().position();
    ASSERT_LT(midway.x, 29.0f);
    ASSERT_GT(midway.x, 1.0f);
    magnet.gameObject().setActive(false);
    arena.frames(60);
    expectAt(item, midway, "stopped where the last step put it");
    EXPECT_EQ(magnet.pullCount(), 0);
}

TEST_F(MagnetTest, APullWhoseItemIsRemovedEndsQuietly) {
    MagnetField& magnet = field({0, 0, 0});
    engine::GameObject& item = foodAt({30, 0, 0});
    arena.frames(4);
    engine.destroy(item);
    arena.frames(2);
    EXPECT_EQ(magnet.pullCount(), 0);
}

TEST_F(MagnetTest, ThePlayersFieldPullsExactlyWhileTheMagnetIconShowsAndTheHeadEatsWhatItBrings) {
    arena.population(2000.0f);
    FoodManager& foods = arena.foodManager();
    Snake& player = arena.spawnPlayer();
    player.speed = 0.0f;
    engine::GameObject* icon = player.magnetBoosterIcon.get();
    ASSERT_NE(icon->getComponentInChildren<MagnetField>(true), nullptr) << "the field hangs below the icon";
    const glm::vec3 places[] = {{20, 0, 5}, {-15, 0, 25}, {0, 0, -30}, {28, 0, -12}};
    for (const glm::vec3& at : places) foods.SpawnFood(0.0f, nullptr, at, false, false);
    foods.SpawnFood(0.0f, nullptr, {60, 0, 0}, false, false);  // out of the field's reach
    arena.frames(60);
    for (std::size_t i = 0; i < 4; ++i) expectAt(*foods.foodPool[i], places[i], "no pull while the icon is hidden");
    const int points = player.points;

    player.normalizeMagnet();  // what the magnet booster does
    arena.frames(60);
    EXPECT_EQ(player.points, points + 4 * 30) << "each pulled item reached the mouth and was eaten";
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(foods.foodPool[i]->activeInHierarchy());
    expectAt(*foods.foodPool[4], {60, 0, 0}, "beyond the field");

    arena.frames(240);  // the icon hides 5 s after it showed
    ASSERT_FALSE(icon->activeSelf());
    foods.SpawnFood(0.0f, nullptr, {10, 0, 10}, false, false);
    arena.frames(60);
    expectAt(*foods.foodPool.back(), {10, 0, 10}, "no pull once the icon is hidden again");
}
