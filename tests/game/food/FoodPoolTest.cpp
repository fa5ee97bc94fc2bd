// The food pool: the initial fill, reactivation passes, the hand-back rule for plain items and groups, food from
// dead bodies, random places, and the single manager of a scene.
#include "tests/support/ArenaFixture.h"

#include "game/food/Food.h"
#include "game/food/Foodproducer.h"
#include "game/food/GroupedFood.h"
#include "game/scenes/FoodTemplates.h"

#include <algorithm>

using namespace arena_testing;

namespace {

// The kind is worked out from an entry's components and is not stored on the entry. A group is one
// pool entry however many members it holds, so a count of groups is a count of entries and its
// members are never added to the plain items.
enum class Kind { Plain, Group, Booster };

// The group check comes first, so an entry with a GroupedFood is a Group whatever else it carries.
// An object with neither component falls through to Plain, because the null check on food guards
// the isBooster read.
Kind kindOf(const engine::GameObject& object) {
    if (object.getComponent<GroupedFood>()) return Kind::Group;
    const Food* food = object.getComponent<Food>();
    return food && food->isBooster ? Kind::Booster : Kind::Plain;
}

// Entries that are turned off are counted too. Each entry is dereferenced, so use this only while
// the pool's objects still exist.
int countOf(const FoodManager& foods, Kind kind) {
    return static_cast<int>(std::count_if(foods.foodPool.begin(), foods.foodPool.end(),
                                          [kind](const auto& entry) { return kindOf(*entry) == kind; }));
}

class PoolTest : public ArenaTest {
protected:
    // A manager whose initial fill makes nothing, with spawnRange taken from a population of this radius.
    FoodManager& emptyManager(float radius = 500.0f) {
        // The population has to exist before the manager, because its radius decides how far out
        // food may be placed.
        arena.population(radius);
        FoodManager& foods = arena.foodManager();
        // The fill makes one more than the count says, so -1 gives -1 + 1 = 0 items; a count of 0
        // would still leave one in the pool.
        foods.foodQuantityInitial = -1;
        foods.boosterQuantityInitial = -1;
        // Called directly, so the fill is already over when a test adds its own items and pool
        // indices start at 0 with them.
        foods.foodAtStart();
        return foods;
    }

    // n plain items at the centre, made one by one.
    std::vector<engine::GameObject*> plainItems(FoodManager& foods, int n) {
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < n; ++i) {
            foods.SpawnFood(0.0f, nullptr, glm::vec3(i, 0, 0), false, false);
            // SpawnFood appends to the pool, so back() is the item just made. The pointers refer
            // to the objects and not to the pool's slots, so they stay good when the vector grows;
            // the caller does not own them.
            made.push_back(foods.foodPool.back().get());
        }
        return made;
    }
};

// The three numbers are the expected results with the extra one already added. Plain items and
// groups share one count, since each round of the fill makes one of both.
struct FillCase {
    const char* name;
    bool sceneValues;
    int plain, groups, boosters;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

// PoolTest already brings in the test base class, so only the parameter interface is added here;
// TestWithParam would bring in a second one.
class InitialFill : public PoolTest, public ::testing::WithParamInterface<FillCase> {};

}  // namespace

TEST_P(InitialFill, MakesOneMoreOfEachThanTheCountsSay) {
    const FillCase c = GetParam();
    if (c.sceneValues) {
        ArenaSetup::build(engine, &coins);
        // Set to zero before the first frame, so that no snakes join in and eat food: every entry
        // is expected to be still active below.
        Population::instance->small = Population::instance->medium = Population::instance->big = 0;
    } else {
        arena.population();
        FoodManager& foods = arena.foodManager();
        // Built only to read the class's own initial values, which then replace whatever the
        // arena's helper put into the manager under test.
        const FoodManager defaults;
        foods.foodQuantityInitial = defaults.foodQuantityInitial;
        foods.boosterQuantityInitial = defaults.boosterQuantityInitial;
        // Added last, when the counts are already in place: this branch never calls foodAtStart
        // itself, and the fill happens during the frame that follows.
        engine.createObject("Foodproducer").addComponent<Foodproducer>();
    }
    arena.frames(1);
    const FoodManager& foods = *FoodManager::instance;
    EXPECT_EQ(countOf(foods, Kind::Plain), c.plain);
    EXPECT_EQ(countOf(foods, Kind::Group), c.groups);
    EXPECT_EQ(countOf(foods, Kind::Booster), c.boosters);
    for (const auto& entry : foods.foodPool) {
        EXPECT_TRUE(entry->activeInHierarchy());
        EXPECT_EQ(entry->transform().parent(), &foods.transform()) << "a direct child of the manager";
    }
    // Items do hand themselves back outside the match scene, as the last test here shows. The
    // extra frames give them the chance to do so wrongly in this one.
    arena.frames(2);
    for (const auto& entry : foods.foodPool) EXPECT_TRUE(entry->activeInHierarchy()) << "nothing hands itself back";
}

// The last argument turns each case's name into the test's name, so the names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Counts, InitialFill,
                         ::testing::Values(FillCase{"ClassDefaults", false, 51, 51, 11},
                                           FillCase{"MatchScene", true, ArenaSetup::kFoodRounds + 1,
                                                    ArenaSetup::kFoodRounds + 1, ArenaSetup::kBoosters + 1}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(PoolTest, EveryBoosterKindTurnsUpInTheFill) {
    arena.population();
    FoodManager& foods = arena.foodManager();
    foods.foodQuantityInitial = -1;
    // Gives 119 + 1 = 120 boosters. With no plain items or groups in the pool, every entry has a
    // Food of its own and the loop below can dereference it unchecked.
    foods.boosterQuantityInitial = 119;
    foods.foodAtStart();
    int fast = 0, slow = 0, zoom = 0, defence = 0, magnet = 0, coin = 0;
    for (const auto& entry : foods.foodPool) {
        const Food& f = *entry->getComponent<Food>();
        fast += f.isFastBooster;
        slow += f.isSlowBooster;
        zoom += f.isZoomOutBooster;
        defence += f.isDefenseBooster;
        magnet += f.isMagnetBooster;
        coin += f.isCoin;
    }
    EXPECT_EQ(fast + slow + zoom + defence + magnet + coin, 120);
    // An even choice among six kinds gives 20 of each on average. The bound of more than 8 leaves
    // room for random spread and still catches a kind that is missing or rare.
    for (int n : {fast, slow, zoom, defence, magnet, coin}) EXPECT_GT(n, 8) << "each of six kinds, chosen evenly";
}

namespace {

struct PassCase {
    const char* name;
    int free;  // free items, every other one of the pool from the start
    // The smaller of the free items and the pass's count plus two: with a count of 30, 100 free
    // items give 32 and 5 give 5.
    int broughtBack;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class ReactivationPass : public PoolTest, public ::testing::WithParamInterface<PassCase> {};

}  // namespace

TEST_P(ReactivationPass, BringsBackTheOldestFreeItemsUpToTheCountPlusTwo) {
    const PassCase c = GetParam();
    FoodManager& foods = emptyManager();
    foods.newFoodProduceAfterTime = 30;  // the class default: the arena's scene asks for more
    // Twice the free count, plus ten, so that active items are left over at the end: 100 free
    // makes 210 items, and none free still makes 12.
    const std::vector<engine::GameObject*> items = plainItems(foods, 2 * std::max(c.free, 1) + 10);
    std::vector<engine::GameObject*> freed;
    // Stepping by two mixes free and active items, so the pass has to skip over active ones. The
    // freed list keeps pool order, oldest first, which the check after the pass relies on.
    for (std::size_t i = 0; i < items.size() && static_cast<int>(freed.size()) < c.free; i += 2) {
        foods.objectPoolTurnOff(*items[i]);
        freed.push_back(items[i]);
    }
    foods.findingNonActive(foods.newFoodProduceAfterTime);
    for (std::size_t i = 0; i < freed.size(); ++i) {
        // In the case with 100 free, items 0 to 31 of the freed list must be active again and
        // items 32 to 99 must still be off.
        EXPECT_EQ(freed[i]->activeInHierarchy(), static_cast<int>(i) < c.broughtBack) << "free item " << i;
    }
    for (engine::GameObject* item : items) {
        if (std::find(freed.begin(), freed.end(), item) == freed.end()) {
            EXPECT_TRUE(item->activeInHierarchy());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, ReactivationPass,
                         ::testing::Values(PassCase{"HundredFree", 100, 32}, PassCase{"FiveFree", 5, 5},
                                           PassCase{"NoneFree", 0, 0}),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(PoolTest, TheProductionRoutinePassesEveryFiveSecondsFromTheStart) {
    FoodManager& foods = emptyManager();
    // Has to be set before the first frame, because the routine starts there.
    foods.foodProduceTimer = FoodManager().foodProduceTimer;  // the class default, 5 s (the scene's is shorter)
    const std::vector<engine::GameObject*> items = plainItems(foods, 3);
    arena.frames(1);  // the manager's first frame starts the routine
    // Turned off after the routine has started, so only a later pass can bring it back.
    foods.objectPoolTurnOff(*items[1]);
    // At 60 frames a second, 299 frames are just short of 5 s, so this pins the pass to the exact
    // frame and not merely to some time before it.
    arena.frames(299);
    EXPECT_FALSE(items[1]->activeInHierarchy());
    arena.frames(1);  // 5 s after the start
    EXPECT_TRUE(items[1]->activeInHierarchy());
    // Freed right after a pass, so it has to wait a whole period. This shows that the routine
    // repeats and does not run just once.
    foods.objectPoolTurnOff(*items[2]);
    arena.frames(299);
    EXPECT_FALSE(items[2]->activeInHierarchy());
    arena.frames(1);  // 10 s
    EXPECT_TRUE(items[2]->activeInHierarchy());
}

TEST_F(PoolTest, AHandBackHidesThePlainItemAndSetsScaleOnePointEightAndAPassPlacesItAnew) {
    FoodManager& foods = emptyManager(300.0f);
    foods.SpawnFood(0.0f, nullptr, {10, 0, 10}, false, false);
    engine::GameObject& item = *foods.foodPool.back();
    foods.objectPoolTurnOff(item);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(item.transform().localScale(), glm::vec3(1.8f));
    foods.findingNonActive(30);
    EXPECT_TRUE(item.activeInHierarchy());
    EXPECT_EQ(item.transform().localScale(), glm::vec3(1.8f)) << "it keeps the scale";
    EXPECT_EQ(item.transform().position().y, 0.0f);
    // The new place is random, so this could fail only if the item landed within one unit of its
    // old place, which is very unlikely in a range of 300.
    EXPECT_GT(glm::distance(item.transform().position(), glm::vec3(10, 0, 10)), 1.0f);
    EXPECT_EQ(item.transform().parent(), &foods.transform());
}

TEST_F(PoolTest, RandomPlacesHaveHeightZeroAndLieWithinTheSpawnRangeThickerTowardTheRim) {
    FoodManager& foods = emptyManager(400.0f);
    engine::GameObject& probe = engine.createObject("probe");
    // The height of 9 shows that the move writes y as 0 and does not simply keep what was there.
    probe.transform().setPosition({5, 9, 5});
    std::vector<float> radii;
    for (int i = 0; i < 4000; ++i) {
        foods.MoveTransformOnCircle(probe.transform());
        const glm::vec3 p = probe.transform().position();
        ASSERT_EQ(p.y, 0.0f);
        radii.push_back(glm::length(glm::vec2(p.x, p.z)));
    }
    std::sort(radii.begin(), radii.end());
    // The small relative margin allows for float rounding when a point lies right at the rim.
    EXPECT_LE(radii.back(), 400.0f * (1.0f + 1e-5f));
    // A sphere's point seen from above: half of them beyond 0.87 of the radius (a uniform disc: 0.71).
    EXPECT_NEAR(radii[radii.size() / 2] / 400.0f, 0.866f, 0.03f);
}

TEST_F(PoolTest, EatingOneMemberHidesItsWholeGroupAndALaterPassBringsTheGroupBackElsewhereLaidOutAgain) {
    FoodManager& foods = emptyManager(300.0f);
    Snake& player = arena.spawnPlayer();
    player.speed = 0.0f;
    // The mouth is 1.5 ahead of the head; only the group's rear member is within its reach.
    foods.SpawnGroupedFood({0, 0, 8}, false);
    engine::GameObject& group = *foods.foodPool.back();
    GroupedFood& members = *group.getComponent<GroupedFood>();
    std::vector<glm::vec3> layout;
    // Taken before any frame runs, while no member has yet been pulled out of its place toward a
    // mouth.
    for (const auto& m : members.spritesFood) layout.push_back(m->transform().localPosition());
    arena.frames(1);  // the items' first update (no physics step yet)
    const int points = player.points;
    arena.frames(31);
    EXPECT_EQ(player.points, points + 30) << "one member eaten";
    EXPECT_FALSE(group.activeInHierarchy()) << "the whole group left the arena";
    for (const auto& m : members.spritesFood) {
        EXPECT_EQ(m->transform().localScale(), glm::vec3(1.8f));
        EXPECT_TRUE(m->activeSelf()) << "the members stay on; their group is off";
    }

    player.transform().setPosition({0, 0, -200});  // away, so the group is not eaten again where it lands
    foods.findingNonActive(30);
    EXPECT_TRUE(group.activeInHierarchy());
    EXPECT_GT(glm::distance(group.transform().position(), glm::vec3(0, 0, 8)), 1.0f) << "a new place";
    EXPECT_EQ(group.transform().position().y, 0.0f);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // Local positions are compared because the group itself has moved. The eaten member was
        // pulled out of the cluster, so the pass has to restore it and not just show the group
        // again.
        EXPECT_NEAR(glm::distance(members.spritesFood[i]->transform().localPosition(), layout[i]), 0.0f, 1e-4f)
            << "member " << i << " back in its place in the cluster";
        EXPECT_TRUE(members.spritesFood[i]->getComponent<Food>()->isEatable());
    }
}

TEST_F(PoolTest, AMemberWhosePullWasCutShortByItsGroupsHandBackCanBeEatenWhenTheGroupReturns) {
    FoodManager& foods = emptyManager(300.0f);
    Snake& player = arena.spawnPlayer({0, 0, -100});
    player.speed = 0.0f;
    Snake& computer = arena.spawnComputer(300, {0, 0, 100});
    computer.speed = 0.0f;
    foods.SpawnGroupedFood({0, 0, 0}, false);
    engine::GameObject& group = *foods.foodPool.back();
    GroupedFood& members = *group.getComponent<GroupedFood>();
    // The two members lie on opposite sides of the group, so each snake can reach its own from its
    // own side.
    Food& first = *members.spritesFood[4]->getComponent<Food>();   // at (0, 0, -2.5)
    Food& second = *members.spritesFood[2]->getComponent<Food>();  // at (0, 0, 2.5)
    arena.frames(2);
    // The player's head takes the first member; a few frames later the computer's head takes the second.
    headTransform(player).setPosition({0, 0, -8.0f});
    arena.frames(2);
    ASSERT_TRUE(first.isBeingEaten());
    // This head start makes the first pull end, and hide the group, while the second is still
    // under way.
    arena.frames(8);
    headTransform(computer).setPosition({0, 0, 8.0f});
    headTransform(computer).setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    arena.frames(2);
    ASSERT_TRUE(second.isBeingEaten());
    // By now the first pull has had about 32 frames and the second about 22, so only the first has
    // run its course.
    arena.frames(20);
    ASSERT_FALSE(group.activeInHierarchy()) << "the first pull ended and hid the group";
    EXPECT_FALSE(second.isBeingEaten()) << "the cut-short pull no longer holds the member";

    headTransform(player).setPosition({0, 0, -300});
    headTransform(computer).setPosition({0, 0, 300});
    foods.findingNonActive(30);
    arena.frames(1);
    EXPECT_TRUE(second.isEatable());
    // And it is eaten like any other item.
    const glm::vec3 at = second.transform().position();
    headTransform(player).setRotation(glm::quat(1, 0, 0, 0));
    // With no rotation the head faces +z, so standing 1.5 behind the member puts the mouth right
    // on it.
    headTransform(player).setPosition(at - glm::vec3(0, 0, 1.5f));
    arena.frames(2);
    EXPECT_TRUE(second.isBeingEaten());
}

TEST_F(PoolTest, ADeadSnakesSegmentFoodIsLargerWhereTheBodyWasAndComesBackAtOnePointEightSomewhereElse) {
    FoodManager& foods = emptyManager(300.0f);
    Snake& snake = arena.spawnComputer(300, {60, 0, 60});  // far from any camera: no fade
    snake.speed = 0.0f;
    arena.frames(30);
    std::vector<glm::vec3> body;
    // Starts at 1 to leave out the head. The positions are copied before the death, since the
    // segments cannot be relied on afterwards.
    for (std::size_t i = 1; i < snake.snakePieces.size(); ++i) {
        body.push_back(snake.snakePieces[i]->transform().position());
    }
    snake.DeathRoutine();
    arena.frames(1);
    ASSERT_EQ(foods.foodPool.size(), body.size()) << "one item per segment, none for the head";
    const float templateScale = 1.0f;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const engine::Transform& item = foods.foodPool[i]->transform();
        EXPECT_NEAR(glm::distance(item.position(), body[i]), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(item.localScale().x, templateScale * 1.35f);
    }
    engine::GameObject& item = *foods.foodPool[0];
    foods.objectPoolTurnOff(item);
    // A count of 0 still brings back up to two items, which is enough for the single one turned
    // off here.
    foods.findingNonActive(0);
    EXPECT_TRUE(item.activeInHierarchy());
    EXPECT_FLOAT_EQ(item.transform().localScale().x, 1.8f);
    EXPECT_EQ(item.transform().position().y, 0.0f);
    EXPECT_GT(glm::distance(item.transform().position(), body[0]), 1.0f);
    EXPECT_LE(glm::length(item.transform().position()), 300.0f * (1.0f + 1e-5f));
}

TEST_F(PoolTest, ASecondManagerRemovesItselfAndTheNextScenesManagerTakesThePlace) {
    FoodManager& first = arena.foodManager();
    // Held through a Ref because the object goes away during the next frame. The Ref then tests
    // false, where a plain reference would dangle.
    const engine::Ref<FoodManager> second = engine::Ref<FoodManager>::to(arena.foodManager());
    EXPECT_EQ(FoodManager::instance.get(), &first);
    arena.frames(1);
    EXPECT_TRUE(FoodManager::instance);
    EXPECT_EQ(engine.world().findObjectsOfType<FoodManager>().size(), 1u);
    EXPECT_FALSE(second) << "removed";

    engine.destroy(first.gameObject());
    // The removal takes effect with the frame. Only once instance is empty can the next manager
    // claim it; before that, the new one would count as a second and remove itself.
    arena.frames(1);
    EXPECT_FALSE(FoodManager::instance);
    FoodManager& next = arena.foodManager();
    EXPECT_EQ(FoodManager::instance.get(), &next);
}

TEST_F(PoolTest, DestroyAllFoodRemovesEveryPoolObjectAndKeepsTheList) {
    FoodManager& foods = emptyManager();
    plainItems(foods, 3);
    foods.SpawnGroupedFood({}, true);
    // One entry is turned off first, to show that removal covers hidden items as well as active
    // ones.
    foods.objectPoolTurnOff(*foods.foodPool[1]);
    foods.destroyAllFood();
    arena.frames(1);
    // Three plain items and one group make four entries. They stay in the list as references to
    // removed objects, so code that walks the pool has to check them before use.
    ASSERT_EQ(foods.foodPool.size(), 4u);
    for (const auto& entry : foods.foodPool) EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(engine.world().findAllWithTag("Food").empty());
    foods.findingNonActive(30);  // a pass over removed items does nothing
}

TEST_F(PoolTest, ItemsOutsideTheMatchSceneHandThemselvesBack) {
    FoodManager& foods = emptyManager();
    plainItems(foods, 2);
    foods.SpawnGroupedFood(glm::vec3(0.0f), true);
    // The new scene builds nothing, so what is found after the switch was carried over from the
    // old one.
    engine.scenes().registerScene(1, "Home", [](engine::Engine&) {});
    // Long enough for every item to rest: nothing of theirs runs per frame any more.
    arena.frames(10);
    for (const auto& entry : foods.foodPool) EXPECT_TRUE(entry->activeInHierarchy());
    // Only the scene's name counts: the same objects under another scene's name.
    FoodManager* kept = &foods;
    // Pool entries are children of the manager, so keeping its object alive carries all the food
    // across the switch.
    engine.world().dontDestroyOnLoad(kept->gameObject());
    engine.scenes().switchTo(1);
    // One frame has to be enough even though the items were resting, so the scene change must
    // reach them without any per-frame work of their own.
    arena.frames(1);
    for (const auto& entry : kept->foodPool) {
        EXPECT_FALSE(entry->activeInHierarchy());
        if (entry->getComponent<GroupedFood>()) {
            // The group's members handed themselves back (each took the hand-back's scale).
            for (const auto& member : entry->getComponent<GroupedFood>()->spritesFood) {
                EXPECT_EQ(member->transform().localScale(), glm::vec3(1.8f));
            }
        } else {
            EXPECT_EQ(entry->transform().localScale(), glm::vec3(1.8f));
        }
    }
}
