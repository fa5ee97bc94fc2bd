#include "game/arena/Piece.h"

#include "engine/core/Engine.h"
#include "game/arena/HeadingMath.h"
#include "game/arena/Snake.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"

#include <algorithm>

void Piece::start() { transform().setLocalScale(glm::vec3(1.0f)); }

void Piece::update() {
    if (reference && snakeParameters) {
        // Moving changes neither the entry ahead nor the gap, so the point to chase holds for the turn as well
        // (the turn reads only its x and z).
        const glm::vec3 target = targetPoint();
        Move(target);
        Rotate(target);
    }
    glowControl();
}

void Piece::onDisable() { foodInstantiate(); }

void Piece::onDestroy() {
    snakeParameters.reset();
    reference.reset();
    spriteRenderer.reset();
    glow.reset();
    food.reset();
    glowPart.reset();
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
    transform().setPosition(ahead.position() - ahead.forward() * gap() -
                            glm::vec3(0.0f, pieceYDistanceOffset, 0.0f));
}

float Piece::gap() const {
    // The root's scale, not the thickness: thickness changes the segments' own scale, not their spacing.
    return pieceDistanceOffset * snakeParameters->transform().localScale().x;
}

glm::vec3 Piece::targetPoint() const {
    const engine::Transform& ahead = reference->transform();
    const glm::vec3 p = ahead.position();
    const glm::vec3 f = ahead.forward();
    const float g = gap();
    return {p.x - f.x * g, transform().position().y, p.z - f.z * g};
}

void Piece::Move(const glm::vec3& target) {
    const float f = engine().time().deltaTime() * 10.0f;
    MOVlerpTime = f < 0.0f ? 0.3f : 0.3f + 0.65f * std::min(f, 1.0f);
    const glm::vec3 position = transform().position();
    transform().setPosition(position + (target - position) * std::clamp(MOVlerpTime, 0.0f, 1.0f));
}

void Piece::Rotate(const glm::vec3& target) {
    const glm::vec3 position = transform().position();
    const glm::vec3 direction{target.x - position.x, 0.0f, target.z - position.z};
    if (glm::dot(direction, direction) < HeadingMath::kMinSqrLength) return;
    const Snake& snake = *snakeParameters;
    const float factor = snake.rotatingSpeed * engine().time().deltaTime() * 30.0f * snake.speedMultiplier;
    transform().setRotation(HeadingMath::nlerpToward(transform().rotation(), direction, factor));
}

void Piece::glowControl() {
    if (!snakeParameters || !snakeParameters->isPlayer || !glowPart) return;
    const bool wanted = snakeParameters->glowCheck;
    if (glowPart->activeSelf() != wanted) glowPart->setActive(wanted);
}

void Piece::scalePiece() {
    if (!snakeParameters.get()) return;
    transform().setLocalScale(glm::vec3(snakeParameters->referenceScale));
}

void Piece::foodInstantiate() {
    if (!FoodManager::instance) return;
    FoodManager& foods = *FoodManager::instance;
    const engine::Sprite* candy = nullptr;
    if (!foods.candies.empty()) {
        candy = foods.candies[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(foods.candies.size())))];
    }
    foods.SpawnFood(0.0f, candy, transform().position(), false, true);
    // The food lies where the body lay, in the body's own colours, big enough to be seen from afar.
    if (foods.droppedFoodSize > 0.0f && !foods.foodPool.empty() && foods.foodPool.back() && snakeParameters) {
        if (Food* dropped = foods.foodPool.back()->getComponent<Food>()) {
            dropped->showAsDropped(snakeParameters->skinColour(PieceIndex), foods.droppedFoodSize);
        }
    }
}
