/*
 * Asks the food manager for its initial fill, or logs an error and does nothing when there is
 * none.
 */
#include "game/food/Foodproducer.h"

#include "engine/core/Log.h"
#include "game/food/FoodManager.h"

void Foodproducer::start() {
    if (!FoodManager::instance) {
        engine::log::error("Foodproducer on {}: no food manager in the scene; the arena starts without food",
                           gameObject().name());
        return;
    }
    FoodManager::instance->foodAtStart();
}
