// Eating: when an item may be eaten, what each eater gains, the pull into the head, and the boosters' effects and
// their timing on the player's snake.
#include "tests/support/ArenaFixture.h"

#include "engine/anim/Animator.h"
#include "game/food/Food.h"
#include "game/scenes/FoodTemplates.h"

#include <functional>
#include <optional>

using namespace arena_testing;

namespace {

using Booster = FoodTemplates::Booster;

engine::Transform& mouthOf(Snake& snake) { return *headTransform(snake).find("Mouth"); }

// One physics step per frame: an item put on a mouth between two frames is eaten in the next one.
class EatingTest : public ::testing::Test {
protected:
    EatingTest() {
        arena.population(5000.0f);  // a wide arena: a sped-up snake stays inside it for the whole test
        foods = &arena.foodManager();
        // Nothing made, but the random places now spread over the arena: an item the pool brings back never
        // lands on the player's mouth at the centre.
        foods->foodQuantityInitial = foods->boosterQuantityInitial = -1;
        foods->foodAtStart();
    }

    Arena arena{0.02};
    engine::Engine& engine = arena.engine;
    engine::ScriptedInput& input = arena.input;
    FoodManager* foods = nullptr;

    // A player standing still (a booster's speed moves him; the items follow his mouth).
    Snake& stillPlayer() {
        Snake& player = arena.spawnPlayer();
        player.speed = 0.0f;
        return player;
    }

    // An item made from a template far from everything, given its first frame, ready to be put on a mouth.
    Food& item(const engine::ObjectTemplate& t, glm::vec3 at = {0, 0, 2000}) {
        engine::GameObject& made = engine.instantiate(t, at);
        made.transform().setParent(&foods->transform(), true);
        foods->foodPool.push_back(made.ref());
        return *made.getComponent<Food>();
    }

    void putOnMouth(Food& food, Snake& snake) { food.transform().setPosition(mouthOf(snake).position()); }

    // Puts the item on the snake's mouth and runs the frame in which it is eaten.
    void feed(Food& food, Snake& snake) {
        putOnMouth(food, snake);
        arena.frames(1);
    }

    void until(double seconds) {
        while (engine.time().time() < seconds - 1e-6) arena.frames(1);
    }
};

}  // namespace

TEST_F(EatingTest, AnItemIsNotEatableBeforeItsFirstUpdate) {
    Snake& player = stillPlayer();
    arena.frames(5);
    const int points = player.points;
    // Made on the mouth: the next physics step comes before the item's first update.
    engine::GameObject& made = engine.instantiate(FoodTemplates::food(), mouthOf(player).position());
    Food& food = *made.getComponent<Food>();
    EXPECT_FALSE(food.isEatable());
    arena.frames(1);
    EXPECT_EQ(player.points, points) << "the contact came too early";
    EXPECT_TRUE(food.isEatable());
    arena.frames(10);
    EXPECT_EQ(player.points, points) << "staying on the mouth is no new contact";
    made.transform().setPosition({0, 0, 100});
    arena.frames(1);
    feed(food, player);
    EXPECT_EQ(player.points, points + 30);
}

TEST_F(EatingTest, AnItemMadeWithoutTheTemplatesIsEatenAndPulledInLikeOne) {
    Snake& player = stillPlayer();
    engine::GameObject& made = engine.createObject("Handmade");
    made.setActive(false);  // the item wakes with its picture linked
    made.setTag("Food");
    made.setLayer(ArenaLayers::Food);
    auto& renderer = made.addComponent<engine::SpriteRenderer>(nullptr, engine::Color{1, 1, 1, 1});
    made.addComponent<engine::TriggerVolume>(FoodTemplates::kFoodRadius);
    Food& food = made.addComponent<Food>();
    food.spriteRenderer = engine::Ref<engine::SpriteRenderer>::to(renderer);
    made.transform().setParent(&foods->transform(), true);
    made.transform().setPosition({0, 0, 2000});
    made.setActive(true);
    arena.frames(5);
    EXPECT_TRUE(food.isEatable());
    const int points = player.points;
    feed(food, player);
    EXPECT_EQ(player.points, points + 30);
    EXPECT_TRUE(food.isBeingEaten());
    arena.frames(30);
    EXPECT_FALSE(made.activeInHierarchy()) << "pulled in and pooled";
}

TEST_F(EatingTest, AnItemBeingPulledInGivesNothingToASecondHead) {
    // Side by side, both mouths reach the item; the computer-driven snake's contact comes first (its volumes
    // are older).
    Snake& computer = arena.spawnComputer(300, {-4, 0, 0});
    computer.speed = 0.0f;
    Snake& player = arena.spawnPlayer({4, 0, 0});
    player.speed = 0.0f;
    Food& food = item(FoodTemplates::food());
    arena.frames(5);
    const int points = player.points;
    food.transform().setPosition({0, 0, SnakeTemplates::kEaterReach});
    arena.frames(1);
    EXPECT_TRUE(food.isBeingEaten());
    arena.frames(30);
    EXPECT_FALSE(food.gameObject().activeInHierarchy()) << "pooled";
    EXPECT_EQ(player.points, points);
}

TEST_F(EatingTest, AComputerSnakesMealRefreshesItsLengthAndHeadButGivesNoPointsOrEffects) {
    Snake& computer = arena.spawnComputer(600, {0, 0, 0});
    computer.speed = 0.0f;
    arena.frames(200);  // past the growing seconds: 20 entries
    ASSERT_EQ(entries(computer), 20);
    computer.points = 900;
    arena.frames(5);
    EXPECT_EQ(entries(computer), 20) << "the body follows the score only when the snake eats";
    Food& booster = item(FoodTemplates::booster(Booster::Speed));
    booster.isCoin = true;
    arena.frames(1);
    feed(booster, computer);
    EXPECT_TRUE(booster.isBeingEaten());
    EXPECT_EQ(entries(computer), 21);
    EXPECT_FLOAT_EQ(headTransform(computer).localScale().x, computer.referenceScale);
    EXPECT_EQ(computer.points, 900);
    EXPECT_FLOAT_EQ(computer.speed, 0.0f);
    EXPECT_FALSE(computer.glowCheck);
    EXPECT_EQ(computer.coinsCounter, 0);
    arena.frames(30);
    EXPECT_FALSE(booster.gameObject().activeInHierarchy());
}

namespace {

enum class Panel { None, Timer, Defender, Magnet };

struct MealCase {
    const char* name;
    std::function<engine::ObjectTemplate()> made;
    float scale;  // the item's local scale when eaten
    int coins;
    Panel panel;
    friend void PrintTo(const MealCase& c, std::ostream* os) { *os << c.name; }
};

class EveryItem : public EatingTest, public ::testing::WithParamInterface<MealCase> {};

}  // namespace

TEST_P(EveryItem, GivesThePlayerExactlyThirtyPointsAndItsKindsEffect) {
    const MealCase c = GetParam();
    Snake& player = stillPlayer();
    PhotonGameManager& manager = arena.matchManager(&player);
    engine::GameObject& made = engine.instantiate(c.made(), {0, 0, 2000});
    made.transform().setLocalScale(glm::vec3(c.scale));
    // A grouped food's members are eaten one by one.
    Food* food = made.getComponent<Food>();
    if (!food) food = made.getComponentInChildren<Food>();
    ASSERT_NE(food, nullptr);
    arena.frames(5);
    // The shield panel counts the protection every life starts with: all three are off before the meal.
    for (auto* panel : {&manager.timerBoosterUI, &manager.defenderBoosterUI, &manager.magnetBoosterUI}) {
        (*panel)->setActive(false);
    }
    const int points = player.points;
    feed(*food, player);
    EXPECT_EQ(player.points, points + 30);
    EXPECT_EQ(player.coinsCounter, c.coins);
    EXPECT_EQ(player.foodEatenSound->playCount(), 1u);
    EXPECT_EQ(manager.timerBoosterUI->activeSelf(), c.panel == Panel::Timer);
    EXPECT_EQ(manager.defenderBoosterUI->activeSelf(), c.panel == Panel::Defender);
    EXPECT_EQ(manager.magnetBoosterUI->activeSelf(), c.panel == Panel::Magnet);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryItem,
    ::testing::Values(
        MealCase{"Plain", FoodTemplates::food, 1.0f, 0, Panel::None},
        MealCase{"FromADeadBody", FoodTemplates::food, 1.35f, 0, Panel::None},
        MealCase{"BroughtBack", FoodTemplates::food, 1.8f, 0, Panel::None},
        MealCase{"GroupMember", FoodTemplates::groupedFood, 1.0f, 0, Panel::None},
        MealCase{"Speed", [] { return FoodTemplates::booster(Booster::Speed); }, 1.0f, 0, Panel::None},
        MealCase{"Slow", [] { return FoodTemplates::booster(Booster::Slow); }, 1.0f, 0, Panel::None},
        MealCase{"ZoomOut", [] { return FoodTemplates::booster(Booster::ZoomOut); }, 1.0f, 0, Panel::Timer},
        MealCase{"Defence", [] { return FoodTemplates::booster(Booster::Defence); }, 1.0f, 0, Panel::Defender},
        MealCase{"Magnet", [] { return FoodTemplates::booster(Booster::Magnet); }, 1.0f, 0, Panel::Magnet},
        MealCase{"Coin", [] { return FoodTemplates::booster(Booster::Coin); }, 1.8f, 1, Panel::None}),
    [](const ::testing::TestParamInfo<MealCase>& info) { return std::string(info.param.name); });

TEST_F(EatingTest, ThePullEndsOneUnitBelowTheEatingVolumeAndTheItemIsPooledAfterAboutThreeTenths) {
    Snake& player = stillPlayer();
    Food& food = item(FoodTemplates::food());
    arena.frames(5);
    food.transform().setPosition(mouthOf(player).position() + glm::vec3(3.0f, 0.0f, 0.0f));
    arena.frames(1);
    ASSERT_TRUE(food.isBeingEaten());
    float lastDistance = 1e9f;
    // Where the mouth is after the meal (the head took the snake's thickness).
    const glm::vec3 end = mouthOf(player).position() - glm::vec3(0, 1, 0);
    for (int frame = 0; frame < 12; ++frame) {  // 0.24 s: still on its way, closing in
        const float d = glm::distance(food.transform().position(), end);
        EXPECT_LT(d, lastDistance);
        lastDistance = d;
        EXPECT_TRUE(food.gameObject().activeInHierarchy());
        arena.frames(1);
    }
    arena.frames(6);  // 0.36 s
    EXPECT_FALSE(food.gameObject().activeInHierarchy());
    EXPECT_FALSE(food.isBeingEaten());
    EXPECT_NEAR(glm::distance(food.transform().position(), end), 0.0f, 1e-4f) << "one unit below, not at it";
    EXPECT_EQ(food.transform().localScale(), glm::vec3(1.8f));
}

TEST_F(EatingTest, APullWhoseHeadIsRemovedCountsAsCompleteAndTheItemIsPooled) {
    Snake& computer = arena.spawnComputer(300, {0, 0, 0});
    computer.speed = 0.0f;
    Food& food = item(FoodTemplates::food());
    arena.frames(5);
    feed(food, computer);
    ASSERT_TRUE(food.isBeingEaten());
    engine.destroy(computer.gameObject());
    arena.frames(2);
    EXPECT_FALSE(food.gameObject().activeInHierarchy());
    EXPECT_FALSE(food.isBeingEaten());
}

namespace {

struct FlagCase {
    const char* name;
    bool isBooster, fast, slow, defence, magnet, coin;
    float speed;  // the player's speed after the meal (0: untouched)
    bool glow, protectedAfter, magnetIcon;
    int coins;
    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

class KindFlags : public EatingTest, public ::testing::WithParamInterface<FlagCase> {};

}  // namespace

TEST_P(KindFlags, CountOnlyWithIsBoosterAndApplyInTheirFixedOrder) {
    const FlagCase c = GetParam();
    Snake& player = stillPlayer();
    Food& food = item(FoodTemplates::food());
    food.isBooster = c.isBooster;
    food.isFastBooster = c.fast;
    food.isSlowBooster = c.slow;
    food.isDefenseBooster = c.defence;
    food.isMagnetBooster = c.magnet;
    food.isCoin = c.coin;
    arena.frames(5);
    player.isDefending = true;  // the spawn protection out of the way
    feed(food, player);
    EXPECT_FLOAT_EQ(player.speed, c.speed);
    EXPECT_EQ(player.glowCheck, c.glow);
    EXPECT_EQ(!player.isDefending, c.protectedAfter);
    EXPECT_EQ(player.magnetBoosterIcon->activeSelf(), c.magnetIcon);
    EXPECT_EQ(player.coinsCounter, c.coins);
    EXPECT_EQ(food.snakeObj.get(), c.isBooster && (c.fast || c.slow || c.defence || c.magnet) ? &player : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, KindFlags,
    ::testing::Values(
        FlagCase{"SpeedWithoutIsBooster", false, true, false, false, false, false, 0.0f, false, false, false, 0},
        FlagCase{"AllWithoutIsBooster", false, true, true, true, true, true, 0.0f, false, false, false, 0},
        // Speed first, then slow: the slow booster has the last word on the speed, the glow stays on.
        FlagCase{"SpeedAndSlow", true, true, true, false, false, false, 25.0f, true, false, false, 0},
        FlagCase{"DefenceMagnetAndCoin", true, false, false, true, true, true, 0.0f, false, true, true, 1}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(EatingTest, TheZoomOutBoosterRaisesTheCamerasBoosterParameters) {
    Snake& player = stillPlayer();
    engine::GameObject& camera = CameraSetup::build(engine, &player);
    Food& food = item(FoodTemplates::booster(Booster::ZoomOut));
    arena.frames(5);
    ASSERT_EQ(food.camera.get(), camera.getComponent<engine::Camera>()) << "taken on the first frame";
    input.setButton("Jump", true);  // sprinting keeps zoomControl up, so the booster's own setting can be seen
    player.points = 400;
    feed(food, player);
    auto& animator = *camera.getComponent<engine::Animator>();
    EXPECT_TRUE(animator.getBool("boosterEffect"));
    EXPECT_TRUE(animator.getBool("zoomOutBooster"));
    EXPECT_TRUE(player.zoomControl);
}

namespace {

struct Pick {
    double at;
    Booster kind;
};

struct Expect {
    double at;
    std::optional<float> speed;
    std::optional<bool> glow, protectedNow, defenderIcon, magnetIcon;
};

Expect speedAt(double at, float speed, std::optional<bool> glow = std::nullopt) {
    return {at, speed, glow, std::nullopt, std::nullopt, std::nullopt};
}
Expect protectionAt(double at, bool protectedNow, bool icon) {
    return {at, std::nullopt, std::nullopt, protectedNow, icon, std::nullopt};
}
Expect magnetAt(double at, bool icon) { return {at, std::nullopt, std::nullopt, std::nullopt, std::nullopt, icon}; }

struct TimingCase {
    const char* name;
    std::vector<Pick> picks;
    std::vector<Expect> expects;
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class BoosterTiming : public EatingTest, public ::testing::WithParamInterface<TimingCase> {};

}  // namespace

// Times count from the player's creation, the start of his life and of its eight seconds of protection.
TEST_P(BoosterTiming, TheEarliestPendingResetEndsTheEffect) {
    const TimingCase c = GetParam();
    Snake& player = stillPlayer();
    std::vector<Food*> items;
    for (std::size_t i = 0; i < c.picks.size(); ++i) {
        items.push_back(&item(FoodTemplates::booster(c.picks[i].kind), {0, 0, 2000.0f + 10.0f * i}));
    }
    std::vector<std::pair<double, std::function<void()>>> timeline;
    for (std::size_t i = 0; i < c.picks.size(); ++i) {
        Food* food = items[i];
        timeline.push_back({c.picks[i].at, [this, food, &player] { feed(*food, player); }});
    }
    for (const Expect& e : c.expects) {
        timeline.push_back({e.at, [e, &player, at = e.at] {
                                if (e.speed) {
                                    EXPECT_FLOAT_EQ(player.speed, *e.speed) << "speed at " << at;
                                }
                                if (e.glow) {
                                    EXPECT_EQ(player.glowCheck, *e.glow) << "glow at " << at;
                                }
                                if (e.protectedNow) {
                                    EXPECT_EQ(!player.isDefending, *e.protectedNow) << "protection at " << at;
                                }
                                if (e.defenderIcon) {
                                    EXPECT_EQ(player.defenderBoosterIcon->activeSelf(), *e.defenderIcon)
                                        << "defender icon at " << at;
                                }
                                if (e.magnetIcon) {
                                    EXPECT_EQ(player.magnetBoosterIcon->activeSelf(), *e.magnetIcon)
                                        << "magnet icon at " << at;
                                }
                            }});
    }
    std::stable_sort(timeline.begin(), timeline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [at, act] : timeline) {
        // A pick at t eats in the frame after t; a check at t looks at the state after the frame at t.
        until(at);
        act();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BoosterTiming,
    ::testing::Values(
        // Two speed boosters 3 s apart: the first one's reset ends both, the second one's changes nothing.
        TimingCase{"TwoSpeedBoosters",
                   {{0.98, Booster::Speed}, {3.98, Booster::Speed}},
                   {speedAt(1.0, 90.0f, true), speedAt(4.0, 90.0f, true), speedAt(5.98, 90.0f, true),
                    speedAt(6.0, 50.0f, false), speedAt(8.98, 50.0f, false), speedAt(9.0, 50.0f, false)}},
        TimingCase{"SpeedThenSlow",
                   {{0.98, Booster::Speed}, {2.98, Booster::Slow}},
                   {speedAt(1.0, 90.0f, true), speedAt(3.0, 25.0f, true), speedAt(5.98, 25.0f),
                    speedAt(6.0, 50.0f, false), speedAt(9.0, 50.0f)}},
        // Eaten 3 s into the life: the spawn protection's reset at 8 s ends it; the booster's own at 11 s
        // finds the snake unprotected already.
        TimingCase{"DefenceDuringTheSpawnProtection",
                   {{2.98, Booster::Defence}},
                   {protectionAt(3.0, true, true), protectionAt(7.98, true, true), protectionAt(8.0, false, false),
                    protectionAt(10.98, false, false), protectionAt(11.0, false, false)}},
        TimingCase{"TwoMagnets",
                   {{0.98, Booster::Magnet}, {2.98, Booster::Magnet}},
                   {magnetAt(1.0, true), magnetAt(5.98, true), magnetAt(6.0, false), magnetAt(8.0, false)}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(EatingTest, SetSizeSetCandyAndSetColorChangeTheItemsLookAndTheColourFadesInOverASecond) {
    Food& food = item(FoodTemplates::food());
    food.SetSize(0.5f);
    EXPECT_EQ(food.transform().localScale(), glm::vec3(1.5f));
    const engine::Sprite* candy = engine.sprites().add("candy", 16, 16);
    food.SetCandy(candy);
    EXPECT_EQ(food.spriteRenderer->sprite, candy);
    arena.frames(1);
    food.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_NEAR(food.spriteRenderer->color.a, 0.8f * 0.02f, 1e-5f) << "the first step, at once";
    EXPECT_FLOAT_EQ(food.spriteRenderer->color.r, 0.2f);
    arena.frames(24);  // one step at the end of every frame: half a second in all
    EXPECT_NEAR(food.spriteRenderer->color.a, 0.8f * 0.5f, 1e-4f);
    arena.frames(40);
    EXPECT_FLOAT_EQ(food.spriteRenderer->color.a, 0.8f);
}

TEST_F(EatingTest, ItemsHandThemselvesBackWhenTheApplicationQuits) {
    Food& food = item(FoodTemplates::food(), {30, 0, 30});
    arena.frames(2);
    ASSERT_TRUE(food.gameObject().activeInHierarchy());
    engine.quit();
    arena.frames(1);
    EXPECT_FALSE(food.gameObject().activeInHierarchy());
    EXPECT_EQ(food.transform().localScale(), glm::vec3(1.8f));
}
