#include "game/food/FoodTicker.h"

#include "engine/core/GameObject.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"

void FoodTicker::awake() {
    food_ = gameObject().getComponent<Food>();
    if (food_) food_->ticker_ = this;
}

void FoodTicker::update() {
    // The item's own hooks run only while it is live and started; so does its frame work.
    if (!food_ || !food_->isLive() || !food_->hasStarted()) return;
    food_->runFrame();
    if (!food_->hasFrameWork() && FoodManager::instance) setEnabled(false);
}
