#include "game/food/FoodManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

engine::Ref<FoodManager> FoodManager::instance;

void FoodManager::awake() {
    if (instance && instance.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = engine::Ref<FoodManager>::to(this);
}

void FoodManager::SpawnFood(float /*power*/, const engine::Sprite* /*foodColor*/, glm::vec3 spawningPosition,
                            bool randomPosition, bool dieFoodCreation) {
    if (!foodPrefab) {
        engine::log::error("FoodManager: no food template to spawn from");
        return;
    }
    // The item's picture is set on its Food component, which comes with the food items' own work.
    engine::GameObject& item = engine().instantiate(foodPrefab, glm::vec3(0.0f));
    if (randomPosition) {
        MoveTransformOnCircle(item.transform());
    } else {
        item.transform().setPosition(spawningPosition);
    }
    item.transform().setParent(&transform(), true);
    if (dieFoodCreation) item.transform().setLocalScale(item.transform().localScale() * 1.35f);
    foodPool.push_back(item.ref());
}

void FoodManager::MoveTransformOnCircle(engine::Transform& foodTransform) {
    const glm::vec3 p = engine().random().onUnitSphere();
    foodTransform.setPosition({p.x * spawnRange, 0.0f, p.z * spawnRange});
}
