/*
 * Stores each member's local position on creation and restores it on every enable; empty slots
 * store zero, keeping both lists aligned by index.
 */
#include "game/food/GroupedFood.h"

void GroupedFood::awake() {
    layout_.clear();
    layout_.reserve(spritesFood.size());
    for (const auto& member : spritesFood) {
        layout_.push_back(member.get() ? member->transform().localPosition() : glm::vec3(0.0f));
    }
}

void GroupedFood::onEnable() {
    for (std::size_t i = 0; i < spritesFood.size() && i < layout_.size(); ++i) {
        if (spritesFood[i]) spritesFood[i]->transform().setLocalPosition(layout_[i]);
    }
}
