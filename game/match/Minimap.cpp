#include "game/match/Minimap.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/match/SnakeList.h"

#include <algorithm>

namespace {

constexpr float kPlayerDot = 16.0f;
constexpr float kRivalDotMin = 9.0f;
constexpr float kRivalDotMax = 20.0f;

glm::vec3 headPosition(Snake& snake) {
    return snake.SnakeHead ? snake.SnakeHead->transform().position() : snake.transform().position();
}

}  // namespace

void Minimap::awake() {
    for (int i = 0; i < kRivalDots; ++i) rivals_.push_back(makeDot("Rival", rivalColor, kRivalDotMin).ref());
    // The player's dot comes last, so it is drawn on top.
    player_ = makeDot("Player", playerColor, kPlayerDot).ref();
}

engine::GameObject& Minimap::makeDot(const char* name, engine::Color color, float size) {
    engine::Image& dot = engine::Widgets::image(gameObject(), name, dotSprite, color);
    dot.raycastTarget = false;
    engine::Widgets::place(dot.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size}).pivot = {0.5f, 0.5f};
    dot.gameObject().setActive(false);
    return dot.gameObject();
}

float Minimap::arenaRadius() const {
    return Population::instance ? Population::instance->spawnCircleLenght : fallbackRadius;
}

glm::vec2 Minimap::mapPoint(const glm::vec3& world) const {
    const auto* rect = gameObject().getComponent<engine::RectTransform>();
    const float half = rect ? 0.5f * std::min(rect->size().x, rect->size().y) : 100.0f;
    const float radius = std::max(arenaRadius(), 1.0f);
    glm::vec2 p(world.x / radius, world.z / radius);
    // A head just outside the arena still shows on the rim.
    if (const float length = glm::length(p); length > 1.0f) p /= length;
    return p * half;
}

void Minimap::lateUpdate() {
    if (framesToUpdate_-- > 0) return;
    framesToUpdate_ = kFramesPerUpdate - 1;
    Snake* player = Snake::player && !Snake::player->dieing ? Snake::player.get() : nullptr;
    if (player_) {
        player_->setActive(player != nullptr);
        if (player) player_->getComponent<engine::RectTransform>()->anchoredPosition = mapPoint(headPosition(*player));
    }
    // The rivals bigger than the player, the biggest first.
    std::vector<Snake*>& bigger = bigger_;
    const int threshold = player ? player->points : 0;
    SnakeList::inScene(engine(), bigger);
    std::erase_if(bigger, [threshold](const Snake* snake) {
        return snake->isPlayer || snake->dieing || snake->points <= threshold;
    });
    std::sort(bigger.begin(), bigger.end(), [](const Snake* a, const Snake* b) { return a->points > b->points; });
    visibleRivals_ = std::min(static_cast<int>(bigger.size()), kRivalDots);
    for (int i = 0; i < kRivalDots; ++i) {
        const engine::Ref<engine::GameObject>& dot = rivals_[static_cast<std::size_t>(i)];
        if (!dot) continue;
        const bool shown = i < visibleRivals_;
        dot->setActive(shown);
        if (!shown) continue;
        Snake& snake = *bigger[static_cast<std::size_t>(i)];
        auto* rect = dot->getComponent<engine::RectTransform>();
        rect->anchoredPosition = mapPoint(headPosition(snake));
        const float t = std::clamp(static_cast<float>(snake.points) / 8000.0f, 0.0f, 1.0f);
        const float size = kRivalDotMin + (kRivalDotMax - kRivalDotMin) * t;
        rect->sizeDelta = {size, size};
    }
}
