/*
 * Turns snake positions into dots on a round map. A fixed set of hidden dots is made once in
 * awake; from then on lateUpdate periodically gathers the snakes, ranks the rivals by points and
 * hands dots out by rank, so a dot may stand for a different snake after each redraw. Creation
 * order is drawing order, which is why ranks run backwards through the rival dots, both in
 * lateUpdate and in rivalDot.
 */
#include "game/match/Minimap.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/SnakeList.h"

#include <algorithm>

namespace {

constexpr float kPlayerDot = 16.0f;
// Paired by index with kHeadingSteps, the nearer dot first. The player's dot reaches 8 units from
// its centre and the first heading dot starts at 13 - 3.5 = 9.5, so they don't touch; changing one
// size means checking the steps.
constexpr float kHeadingDots[] = {7.0f, 5.0f};
constexpr float kHeadingSteps[] = {13.0f, 21.0f};
constexpr float kCrowdDotMin = 5.0f, kCrowdDotMax = 10.0f;
// The smallest leader (11) is still larger than the largest crowd dot (10).
constexpr float kLeaderDotMin = 11.0f, kLeaderDotMax = 20.0f;
// The points at which a dot reaches its largest size.
constexpr float kLongestPoints = 12000.0f;

glm::vec3 headPosition(const Snake& snake) {
    return snake.SnakeHead ? snake.SnakeHead->transform().position() : snake.transform().position();
}

// Points outside 0 to kLongestPoints are clamped. With 3000 points t is 0.25, giving 6.25 for a
// crowd dot and 13.25 for a leader.
float lerp(float from, float to, int points) {
    const float t = std::clamp(static_cast<float>(points) / kLongestPoints, 0.0f, 1.0f);
    return from + (to - from) * t;
}

void place(engine::GameObject& dot, glm::vec2 at, float size, engine::Color color) {
    auto* rect = dot.getComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {size, size};
    if (auto* image = dot.getComponent<engine::Image>()) image->color = color;
}

}  // namespace

void Minimap::awake() {
    rivals_.clear();
    for (int i = 0; i < kRivalDots; ++i) rivals_.push_back(makeDot("Rival", crowdColor, kCrowdDotMin).ref());
    // The player's dots come last, so they are drawn on top.
    heading_[1] = makeDot("Heading", playerColor, kHeadingDots[1]).ref();
    // Made after the farther heading dot, so the nearer one covers it if they ever overlap.
    heading_[0] = makeDot("Heading", playerColor, kHeadingDots[0]).ref();
    player_ = makeDot("Player", playerColor, kPlayerDot).ref();
}

engine::GameObject& Minimap::makeDot(const char* name, engine::Color color, float size) {
    engine::Image& dot = engine::Widgets::image(gameObject(), name, dotSprite, color);
    // The dots must not catch pointer input meant for the widgets around them.
    dot.raycastTarget = false;
    engine::Widgets::place(dot.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size}).pivot = {0.5f, 0.5f};
    dot.gameObject().setActive(false);
    return dot.gameObject();
}

float Minimap::arenaRadius() const {
    return Population::instance ? Population::instance->spawnCircleLenght : fallbackRadius;
}

// Takes the world origin as the arena's centre and maps world z to up. The shorter side sets the
// scale, so the disc fits a widget that isn't square, and the radius floor of 1 prevents a
// division by zero. With radius 1000 and a 200-unit map, x 500, z -250 lands at (50, -25); x 3000,
// z 4000 is pulled back to the rim at (60, 80).
glm::vec2 Minimap::mapPoint(const glm::vec3& world) const {
    const auto* rect = gameObject().getComponent<engine::RectTransform>();
    const float half = rect ? 0.5f * std::min(rect->size().x, rect->size().y) : 100.0f;
    const float radius = std::max(arenaRadius(), 1.0f);
    glm::vec2 p(world.x / radius, world.z / radius);
    // A head just outside the arena still shows on the rim.
    if (const float length = glm::length(p); length > 1.0f) p /= length;
    return p * half;
}

engine::Color Minimap::colorOf(const Snake& snake) const {
    const int head = snake.SnakeHead ? snake.SnakeHead->headNo : -1;
    if (head < 0 || head >= static_cast<int>(skinColors.size())) return rivalColor;
    return skinColors[static_cast<std::size_t>(head)];
}

const engine::GameObject* Minimap::rivalDot(int k) const {
    // Valid ranks depend on the last redraw. With 10 rivals visible, rank 0 is dot 9 and rank 9 is
    // dot 0.
    if (k < 0 || k >= visibleRivals_) return nullptr;
    // The biggest are drawn last, on top of the crowd.
    return rivals_[static_cast<std::size_t>(visibleRivals_ - 1 - k)].get();
}

void Minimap::lateUpdate() {
    // The counter starts at 0, so the first call draws; it is then set to 5, and the next five
    // calls only count down.
    if (framesToUpdate_-- > 0) return;
    framesToUpdate_ = kFramesPerUpdate - 1;
    // Once the timed clock has run out every snake dies at once: the map keeps the arena as it stood at the end.
    if (PhotonGameManager::Instance && PhotonGameManager::Instance->gameTimeCheck < 0.0f) return;
    const Snake* player = Snake::player && !Snake::player->dieing ? Snake::player.get() : nullptr;
    if (player_) {
        player_->setActive(player != nullptr);
        if (player) player_->getComponent<engine::RectTransform>()->anchoredPosition = mapPoint(headPosition(*player));
    }
    for (std::size_t i = 0; i < heading_.size(); ++i) {
        if (!heading_[i]) continue;
        heading_[i]->setActive(player != nullptr);
        if (!player) continue;
        const glm::vec3 forward = player->SnakeHead ? player->SnakeHead->transform().forward() : glm::vec3(0, 0, 1);
        glm::vec2 direction(forward.x, forward.z);
        // A head pointing almost straight up or down has no usable direction on the map, and
        // normalising it would divide by nearly zero; up on the map is used instead.
        direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : glm::vec2(0.0f, 1.0f);
        place(*heading_[i], mapPoint(headPosition(*player)) + direction * kHeadingSteps[i], kHeadingDots[i],
              playerColor);
    }

    // The rivals in the ranking table's order: more points first, equal points the older first.
    std::vector<Snake*>& rivals = snakes_;
    // The vector keeps its storage, but its pointers are good for this redraw only: snakes may be
    // gone by the next, so nothing else should read it.
    SnakeList::inScene(engine(), rivals);
    std::erase_if(rivals, [](const Snake* snake) { return snake->isPlayer || snake->dieing; });
    std::sort(rivals.begin(), rivals.end(), [](const Snake* a, const Snake* b) {
        if (a->points != b->points) return a->points > b->points;
        return a->birthOrder < b->birthOrder;
    });
    // Rivals ranked beyond kRivalDots get no dot; the sort above makes sure those are the ones
    // with the fewest points.
    visibleRivals_ = std::min(static_cast<int>(rivals.size()), kRivalDots);
    // The player takes one of the table's six places when among them.
    int leaders = kLeaders;
    if (player) {
        // Only strictly more points put a rival above the player. With five above, the player
        // holds the sixth place and five rivals are leaders; with six above, all six places go to
        // rivals.
        const auto above = std::count_if(rivals.begin(), rivals.end(),
                                         [&](const Snake* s) { return s->points > player->points; });
        if (above < kLeaders) --leaders;
    }
    visibleLeaders_ = std::min(leaders, visibleRivals_);
    for (int i = 0; i < kRivalDots; ++i) {
        // Dot i shows the rival ranked (visible - 1 - i): the crowd first, the leaders drawn over it.
        const engine::Ref<engine::GameObject>& dot = rivals_[static_cast<std::size_t>(i)];
        if (!dot) continue;
        const bool shown = i < visibleRivals_;
        dot->setActive(shown);
        if (!shown) continue;
        const int rank = visibleRivals_ - 1 - i;
        const Snake& snake = *rivals[static_cast<std::size_t>(rank)];
        // With 10 visible rivals and 5 leaders, dots 9 down to 5 are the leaders and dots 4 to 0
        // the crowd.
        const bool leader = rank < visibleLeaders_;
        const float size = leader ? lerp(kLeaderDotMin, kLeaderDotMax, snake.points)
                                  : lerp(kCrowdDotMin, kCrowdDotMax, snake.points);
        place(*dot, mapPoint(headPosition(snake)), size, leader ? colorOf(snake) : crowdColor);
    }
}
