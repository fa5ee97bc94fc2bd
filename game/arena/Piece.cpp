#include "game/arena/Piece.h"

#include "engine/core/Engine.h"
#include "game/arena/Snake.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"

#include <algorithm>

void Piece::start() {
    transform().setLocalScale(glm::vec3(1.0f));
    if (snakeParameters) snakeParameters->body().setStarted(*this);
}

void Piece::onEnable() {
    if (snakeParameters) snakeParameters->body().setLive(*this, true);
}

void Piece::onDisable() {
    if (snakeParameters) snakeParameters->body().setLive(*this, false);
    foodInstantiate();
}

void Piece::onDestroy() {
    if (snakeParameters) snakeParameters->body().detach(*this);
}

void Piece::InitializePiece(int index, Snake& parameters) {
    PieceIndex = index;
    snakeParameters = engine::Ref<Snake>::to(parameters);
    transform().setParent(&parameters.transform(), true);
    const auto& pieces = parameters.snakePieces;
    if (index < 1 || index > static_cast<int>(pieces.size())) return;
    reference = pieces[static_cast<std::size_t>(index - 1)];
    if (!reference) return;
    const engine::Transform& ahead = reference->transform();
    transform().setPosition(ahead.position() - ahead.forward() * gap() - glm::vec3(0.0f, pieceYDistanceOffset, 0.0f));
    parameters.body().attach(index, *this);
}

float Piece::gap() const {
    // The root's scale, not the thickness: thickness changes the segments' own scale, not their spacing.
    return pieceDistanceOffset * snakeParameters->transform().localScale().x;
}

void Piece::glowControl() {
    if (!snakeParameters || !snakeParameters->isPlayer || !glowPart) return;
    const bool wanted = snakeParameters->glowCheck;
    if (glowPart->activeSelf() != wanted) glowPart->setActive(wanted);
}

void Piece::scalePiece() {
    if (!snakeParameters.get()) return;
    const glm::vec3 thickness(snakeParameters->referenceScale);
    // A snake whose score stays put settles on its thickness, and most meals then change nothing: the segment's
    // world values and its volume are left as they are instead of being worked out again to the same values.
    if (transform().localScale() == thickness) return;
    transform().setLocalScale(thickness);
}

void Piece::foodInstantiate() {
    if (!FoodManager::instance) return;
    FoodManager& foods = *FoodManager::instance;
    const engine::Sprite* candy = nullptr;
    if (!foods.candies.empty()) {
        candy =
            foods.candies[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(foods.candies.size())))];
    }
    foods.SpawnFood(0.0f, candy, transform().position(), false, true);
    // The food lies where the body lay, in the body's own colours, big enough to be seen from afar.
    if (foods.droppedFoodSize > 0.0f && !foods.foodPool.empty() && foods.foodPool.back() && snakeParameters) {
        if (Food* dropped = foods.foodPool.back()->getComponent<Food>()) {
            dropped->showAsDropped(snakeParameters->skinColour(PieceIndex), foods.droppedFoodSize);
        }
    }
}
