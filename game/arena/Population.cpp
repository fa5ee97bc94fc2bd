/*
 * Registers itself as the static instance, fills the arena on its first frame, then adds a snake
 * whenever SpawnSnake is called. The opening fill and the replacements requested by
 * Snake::DeathRoutine share that function, so naming, birth numbering and placement work alike for
 * both.
 */
#include "game/arena/Population.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"

engine::Ref<Population> Population::instance;

void Population::awake() { instance = engine::Ref<Population>::to(this); }

void Population::start() { SpawnPopulation(); }

void Population::SpawnPopulation() {
    engine::Random& random = engine().random();
    // With startingPoints at its default of 300, Snake::ControlSnakeLenght lifts a draw such as
    // 250 to 300.
    for (int i = 0; i < small; ++i) SpawnSnake(random.range(kSmallFrom, kSmallTo));
    for (int i = 0; i < medium; ++i) SpawnSnake(random.range(kMediumFrom, kMediumTo));
    for (int i = 0; i < big; ++i) SpawnSnake(random.range(kBigFrom, kBigTo));
}

void Population::expectLinks(engine::LinkList& links) const { links.expect("snakePrefab", snakePrefab); }

void Population::SpawnSnake(int points) {
    if (!COIL_VERIFY(snakePrefab,
                     "the population spawns from its snake template: set snakePrefab in the scene "
                     "builder (the scene-link walk lists it)")) {
        return;
    }
    // The copy starts at the template's own place and is then scattered around it.
    engine::GameObject& copy = engine().instantiate(snakePrefab);
    if (Snake* snake = copy.getComponent<Snake>()) {
        snake->points = points;
        // Snake::start copies the head's flag over isPlayer, so clearing only the snake's own
        // would not last.
        if (snake->SnakeHead.get()) snake->SnakeHead->IsPlayer = false;
        snake->isPlayer = false;
        snake->nickname = rivalNames.next(engine().random());
        // Incremented before use: the first snake gets 1, leaving 0 to the player.
        snake->birthOrder = ++births_;
    } else {
        engine::log::error("Population: the snake template {} carries no Snake", snakePrefab.name());
    }
    // The circle's second component goes to z: with radius 1000, (0.5, -0.2) shifts the copy by
    // 500 in x and -200 in z.
    const glm::vec2 c = engine().random().insideUnitCircle();
    const glm::vec3 p = copy.transform().position();
    const float r = spawnCircleLenght;
    // Twice the template's height, as the arena has always placed them; the template lies at height 0.
    copy.transform().setPosition({p.x + c.x * r, p.y + p.y, p.z + c.y * r});
}
