#pragma once
// The per-frame work of one food item, run only while the item has some: its first frame (from which on it may be
// eaten) and a pull into an eater's head. The rest of the time the ticker is disabled and a resting item costs
// nothing per frame; the food manager looks at the scene's name once a frame for all of them instead. Without a
// food manager the ticker stays on and does that check for its own item every frame.
//
// It sits on the item's object right after the Food, so its update comes where the item's own came: a pull reads
// the eater's mouth after the same updates as before, and the game plays out the same.
#include "engine/core/Behaviour.h"

class Food;

class FoodTicker : public engine::Behaviour {
public:
    void awake() override;
    void update() override;

private:
    Food* food_ = nullptr;  // on the same object: lives as long as this
};
