#pragma once
// The food spawner of the match scene. What is here is what the snakes' segments need: the food pictures and the
// creation of one plain item. The initial fill, the reactivation passes, grouped food and boosters come with the
// food pool's own work.
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <vector>

class FoodManager : public engine::Behaviour {
public:
    // The manager of the current match scene.
    static engine::Ref<FoodManager> instance;

    engine::ObjectTemplate foodPrefab;
    std::vector<const engine::Sprite*> candies;
    // Every item this manager has created, in creation order.
    std::vector<engine::Ref<engine::GameObject>> foodPool;

    void awake() override;

    // Creates one plain food item showing foodColor, at spawningPosition or (randomPosition) anywhere in the
    // arena; food dropped by a dying body (dieFoodCreation) is 1.35 times the template's size. power is unused.
    void SpawnFood(float power, const engine::Sprite* foodColor, glm::vec3 spawningPosition, bool randomPosition,
                   bool dieFoodCreation);
    void MoveTransformOnCircle(engine::Transform& foodTransform);

private:
    float spawnRange = 0.0f;
};
