/*
 * Fills and restocks the arena through one list, foodPool. The Spawn functions copy a template,
 * place the copy, parent it to this manager and append it. objectPoolTurnOff deactivates an item
 * or its whole group, and a routine begun in start later finds the inactive entries and has them
 * moved and switched on again. foodAtStart must run before anything is placed at random: it sets
 * spawnRange, which is zero until then and would put every random place at the origin. An entry
 * can outlive its object, so each walk over the list tests the reference first.
 */
#include "game/food/FoodManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/arena/CameraManager.h"
#include "game/arena/Population.h"
#include "game/food/Food.h"
#include "game/food/GroupedFood.h"

engine::Ref<FoodManager> FoodManager::instance;

namespace {
// The arena radius when the scene has no population (the population's own default).
constexpr float kDefaultSpawnRange = 1000.0f;
}  // namespace

// A duplicate leaves instance pointing at the first manager, and start and update compare against
// it, so the duplicate neither runs the refill routine nor touches items.
void FoodManager::awake() {
    if (instance && instance.get() != this) {
        engine::log::info("FoodManager on {}: the scene has one already; this one removes itself", gameObject().name());
        engine().destroy(gameObject());
        return;
    }
    instance = engine::Ref<FoodManager>::to(this);
}

void FoodManager::start() {
    if (instance.get() != this) return;  // a second manager, on its way out
    startRoutine(produceFoodRoutine());
}

void FoodManager::update() {
    // Inside the match scene this ends at once; the walk over the pool runs only elsewhere.
    if (instance.get() != this || engine().scenes().activeScene().name == Food::kMatchScene) return;
    const auto leave = [](engine::GameObject& object) {
        Food* food = object.getComponent<Food>();
        // An item that has not started yet is passed over and met again on a later frame.
        if (food && food->isLive() && food->hasStarted()) food->leaveOutsideMatch();
    };
    // Indexed, and no reference into the list is held across the hand-backs.
    for (std::size_t i = 0; i < foodPool.size(); ++i) {
        if (!foodPool[i]) continue;
        engine::GameObject& entry = *foodPool[i];
        leave(entry);
        // A group's members are its children.
        for (int c = 0; c < entry.transform().childCount(); ++c) leave(entry.transform().child(c).gameObject());
    }
}

CameraManager* FoodManager::sceneCamera() {
    if (!sceneCamera_) {
        sceneCamera_ = engine::Ref<CameraManager>::to(engine().world().findObjectOfType<CameraManager>());
    }
    return sceneCamera_.get();
}

// The wait comes first, so nothing is brought back until foodProduceTimer seconds after start.
// Both fields are read again each round, so a changed value counts from the next one.
engine::Routine FoodManager::produceFoodRoutine() {
    for (;;) {
        co_await engine::seconds(foodProduceTimer);
        findingNonActive(newFoodProduceAfterTime);
    }
}

const engine::Sprite* FoodManager::randomCandy() {
    const int index = engine().random().range(0, static_cast<int>(candies.size()));
    return candies.empty() ? nullptr : candies[static_cast<std::size_t>(index)];
}

// Both loops include their limit: with the defaults 50 and 10 they make 51 plain items, 51 groups
// and 11 boosters, 113 pool entries in all.
void FoodManager::foodAtStart() {
    if (Population::instance) {
        spawnRange = Population::instance->spawnCircleLenght;
    } else {
        spawnRange = kDefaultSpawnRange;
        engine::log::error("FoodManager: no population in the scene; food is placed within {}", spawnRange);
    }
    const glm::vec3 centre(0.0f);
    for (int i = 0; i <= foodQuantityInitial; ++i) {
        SpawnFood(0.0f, randomCandy(), centre, true, false);
        SpawnGroupedFood(centre, true);
    }
    for (int j = 0; j <= boosterQuantityInitial; ++j) SpawnBooster(centre, true);
}

void FoodManager::SpawnFood(float /*power*/, const engine::Sprite* foodColor, glm::vec3 spawningPosition,
                            bool randomPosition, bool dieFoodCreation) {
    if (!COIL_VERIFY(foodPrefab, "set foodPrefab in the scene builder (the scene-link walk lists it)")) return;
    engine::GameObject& item = engine().instantiate(foodPrefab, glm::vec3(0.0f), foodPrefab.rotation());
    // The sprite is set through the Food's spriteRenderer without a test, so the template must
    // have that reference filled. foodColor may be null, as it is when candies is empty.
    if (Food* food = item.getComponent<Food>()) food->spriteRenderer->sprite = foodColor;
    if (randomPosition) {
        MoveTransformOnCircle(item.transform());
    } else {
        item.transform().setPosition(spawningPosition);
    }
    item.transform().setParent(&transform(), true);
    // Multiplies the scale the copy already has, so a template scale of 2 becomes 2.7.
    if (dieFoodCreation) item.transform().setLocalScale(item.transform().localScale() * kDroppedFoodScale);
    foodPool.push_back(item.ref());
}

void FoodManager::SpawnGroupedFood(glm::vec3 spawningPosition, bool randomPosition) {
    if (!COIL_VERIFY(GroupedfoodPrefab, "set GroupedfoodPrefab in the scene builder (the scene-link walk lists it)")) {
        return;
    }
    engine::GameObject& group = engine().instantiate(GroupedfoodPrefab, glm::vec3(0.0f), GroupedfoodPrefab.rotation());
    if (randomPosition) {
        MoveTransformOnCircle(group.transform());
    } else {
        group.transform().setPosition(spawningPosition);
    }
    group.transform().setParent(&transform(), true);
    foodPool.push_back(group.ref());
}

void FoodManager::SpawnBooster(glm::vec3 /*spawningPosition*/, bool randomPosition) {
    // Must come before the draw below, since an empty list has no valid index to pick.
    if (!COIL_VERIFY(!boosterPrefab.empty(), "set boosterPrefab in the scene builder (the scene-link walk lists it)")) {
        return;
    }
    const auto index = static_cast<std::size_t>(engine().random().range(0, static_cast<int>(boosterPrefab.size())));
    const engine::ObjectTemplate& chosen = boosterPrefab[index];
    engine::GameObject& booster = engine().instantiate(chosen, glm::vec3(0.0f), chosen.rotation());
    if (randomPosition) MoveTransformOnCircle(booster.transform());
    booster.transform().setParent(&transform(), true);
    foodPool.push_back(booster.ref());
}

void FoodManager::expectLinks(engine::LinkList& links) const {
    links.expect("foodPrefab", foodPrefab);
    links.expect("GroupedfoodPrefab", GroupedfoodPrefab);
    links.expect("boosterPrefab", boosterPrefab);
}

// Height is dropped, not redistributed: the point (0.6, 0.8, 0) with a range of 1000 lands at
// (600, 0, 0). No place is farther from the origin than spawnRange, and places crowd towards the
// rim.
void FoodManager::MoveTransformOnCircle(engine::Transform& foodTransform) {
    const glm::vec3 p = engine().random().onUnitSphere();
    foodTransform.setPosition({p.x * spawnRange, 0.0f, p.z * spawnRange});
}

void FoodManager::findingNonActive(int number) {
    int broughtBack = 0;
    // Indexed, and no reference into the list is held across the calls: a hook run by an activation may add
    // to the pool.
    for (std::size_t i = 0; i < foodPool.size(); ++i) {
        // A group is a single entry here, so it counts as one item however many members return
        // with it.
        if (!foodPool[i] || foodPool[i]->activeInHierarchy()) continue;
        engine::GameObject& entry = *foodPool[i];
        objectPoolTurnOn(entry, glm::vec3(0.0f), true);
        // Tested after the item is switched on and before it is counted. With number 30 the test
        // first holds when broughtBack is 31, and by then 32 items are back.
        if (broughtBack > number) break;
        ++broughtBack;
    }
}

void FoodManager::objectPoolTurnOn(engine::GameObject& given, glm::vec3 spawningPosition, bool randomPosition) {
    if (randomPosition) {
        // Moved before it is switched on, so hooks run by the activation find the item at its new
        // place.
        MoveTransformOnCircle(given.transform());
        activatingObject(given);
        // Members of a group found on the item's parent go to the world origin. With every pool object parented
        // to this manager that happens only if the manager itself carries a GroupedFood; a group that comes
        // back lays its own members out again (GroupedFood::onEnable).
        if (engine::Transform* parent = given.transform().parent()) {
            if (auto* group = parent->gameObject().getComponent<GroupedFood>()) {
                for (const auto& member : group->spritesFood) {
                    if (member) member->transform().setPosition(glm::vec3(0.0f));
                }
            }
        }
    } else {
        given.transform().setPosition(spawningPosition);
        activatingObject(given);
    }
    given.transform().setParent(&transform(), true);
}

// A member of a group takes its parent out with it, uneaten members included. The member's own
// active flag is not changed, so it shows again as soon as the group does.
void FoodManager::objectPoolTurnOff(engine::GameObject& given) {
    engine::Transform* parent = given.transform().parent();
    if (parent && parent->gameObject().getComponent<GroupedFood>()) {
        parent->gameObject().setActive(false);  // the whole group leaves the arena
    } else {
        given.setActive(false);
    }
    // Set outright, not multiplied, so an earlier enlargement such as that of dropped food does
    // not carry over. For a group member it is the member that is rescaled, not the group.
    given.transform().setLocalScale(glm::vec3(kHandedBackScale));
}

void FoodManager::destroyAllFood() {
    for (const auto& entry : foodPool) {
        if (entry) engine().destroy(*entry);
    }
}

void FoodManager::produceFood() { findingNonActive(newFoodProduceAfterTime); }

void FoodManager::activatingObject(engine::GameObject& given) { given.setActive(true); }
