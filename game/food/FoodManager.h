#pragma once
// The single food spawner of the match scene. It fills the round arena with plain food, grouped food and boosters
// at the start, creates the items other parts ask for (the food a dead snake's body turns into), and keeps the
// arena stocked by bringing eaten items back at random places every few seconds. Items are never freed during a
// match: an eaten item is deactivated, stays in foodPool, and is reused.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <vector>

class CameraManager;

class FoodManager : public engine::Behaviour {
public:
    int foodQuantity = 40;  // items for the match manager's spawnFood; not read here
    // The initial fill runs foodQuantityInitial + 1 rounds (one plain item and one grouped food each) and
    // creates boosterQuantityInitial + 1 boosters.
    int foodQuantityInitial = 50;
    int boosterQuantityInitial = 10;
    // Seconds between two reactivation passes.
    int foodProduceTimer = 5;
    // The count given to each reactivation pass, which brings back up to this + 2 items.
    int newFoodProduceAfterTime = 30;

private:
    float spawnRange = 0.0f;         // arena radius for random places, taken from the population at the initial fill
    float staticFoodMinSize = 6.0f;  // not read
    float staticFoodMaxSize = 6.0f;  // not read

public:
    engine::ObjectTemplate foodPrefab;
    engine::ObjectTemplate GroupedfoodPrefab;
    std::vector<engine::Color> foodColorRandomList;  // not read
    // The food pictures.
    std::vector<const engine::Sprite*> candies;
    // Every item this manager has created, in creation order (for a grouped food, the group's parent).
    std::vector<engine::Ref<engine::GameObject>> foodPool;
    // The booster templates; each new booster copies one of them, chosen uniformly.
    std::vector<engine::ObjectTemplate> boosterPrefab;
    // Scene data: the drawn size of food a dying body leaves, shown in the body's colours (0: as its template).
    float droppedFoodSize = 0.0f;

    // The manager of the current match scene.
    static engine::Ref<FoodManager> instance;

    // Handed-back items take this local scale.
    static constexpr float kHandedBackScale = 1.8f;
    // Food dropped by a dying body is this much larger than its template.
    static constexpr float kDroppedFoodScale = 1.35f;

    void awake() override;
    void start() override;
    // Outside the match scene every item hands itself back; resting items do not look, so they are told here.
    void update() override;
    void expectLinks(engine::LinkList& links) const override;

    // The initial fill (Foodproducer calls it on its first frame).
    void foodAtStart();
    // One plain item showing foodColor, at spawningPosition or (randomPosition) at a random place; food dropped
    // by a dying body (dieFoodCreation) is 1.35 times the template's size. power has no effect.
    void SpawnFood(float power, const engine::Sprite* foodColor, glm::vec3 spawningPosition, bool randomPosition,
                   bool dieFoodCreation);
    void SpawnGroupedFood(glm::vec3 spawningPosition, bool randomPosition);
    // One booster of a random kind; without randomPosition it stays at the arena's centre.
    void SpawnBooster(glm::vec3 spawningPosition, bool randomPosition);
    // A random place of the arena: a point on the unit sphere seen from above, scaled to spawnRange, height 0.
    void MoveTransformOnCircle(engine::Transform& foodTransform);
    // One reactivation pass: the oldest free items first, up to number + 2 of them.
    void findingNonActive(int number);
    void objectPoolTurnOn(engine::GameObject& given, glm::vec3 spawningPosition, bool randomPosition);
    // Hands one item back: it (or its whole group) leaves the arena, with local scale 1.8.
    void objectPoolTurnOff(engine::GameObject& given);
    // Removes every pool object from the scene (the list itself is left as it is).
    void destroyAllFood();

    // The scene's camera controller, which every item takes on its first frame: looked up once here (and again
    // only while there is none) rather than by a scene-wide search per item.
    CameraManager* sceneCamera();

private:
    void produceFood();
    void activatingObject(engine::GameObject& given);
    // The production routine: every foodProduceTimer seconds, a reactivation pass.
    engine::Routine produceFoodRoutine();
    const engine::Sprite* randomCandy();

    engine::Ref<CameraManager> sceneCamera_;
};
