#include "game/arena/Population.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"

engine::Ref<Population> Population::instance;

void Population::awake() { instance = engine::Ref<Population>::to(this); }

void Population::SpawnSnake(int points) {
    if (!snakePrefab) {
        engine::log::error("Population: no snake template to spawn from");
        return;
    }
    // A template has no place of its own: copies start at the origin, unturned, and are then scattered.
    engine::GameObject& copy = engine().instantiate(snakePrefab, glm::vec3(0.0f));
    if (Snake* snake = copy.getComponent<Snake>()) {
        snake->points = points;
        if (snake->SnakeHead.get()) snake->SnakeHead->IsPlayer = false;
        snake->isPlayer = false;
    }
    const glm::vec2 c = engine().random().insideUnitCircle();
    const glm::vec3 p = copy.transform().position();
    const float r = spawnCircleLenght;
    copy.transform().setPosition({p.x + c.x * r, p.y + p.y, p.z + c.y * r});
}
