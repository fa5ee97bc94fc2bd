/*
 * Waits until the scene has run long enough and a living player with a head exists, then moves
 * that head one unit past the arena's edge, a single time.
 */
#include "game/tools/LifeEnder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"

#include <cmath>

void LifeEnder::update() {
    if (done_ || engine().time().timeSinceLevelLoad() < atSceneSeconds) return;
    if (!Snake::player || Snake::player->dieing || !Snake::player->SnakeHead) return;
    done_ = true;
    const float radius = Population::instance ? Population::instance->spawnCircleLenght
                                              : SnakeHead::kDefaultArenaRadius;
    engine::Transform& head = Snake::player->SnakeHead->transform();
    glm::vec3 p = head.position();
    const float d = std::hypot(p.x, p.z);
    // Keeps the head's direction from the centre: at (3, y, 4) d is 5, so a radius of 20 puts it
    // at (12.6, y, 16.8). Too near the centre there is no direction to keep, and +x is taken.
    const glm::vec3 out = d > 1e-3f ? glm::vec3(p.x / d, 0.0f, p.z / d) : glm::vec3(1.0f, 0.0f, 0.0f);
    head.setPosition(out * (radius + 1.0f) + glm::vec3(0.0f, p.y, 0.0f));
    engine::log::info("the life ends here (--end-life-at {})", atSceneSeconds);
}
