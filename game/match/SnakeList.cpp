/*
 * Gathers the Snake components sitting directly on active root objects; the returning form fills a
 * new vector through the other overload.
 */
#include "game/match/SnakeList.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/arena/Snake.h"

std::vector<Snake*> SnakeList::inScene(engine::Engine& engine) {
    std::vector<Snake*> out;
    inScene(engine, out);
    return out;
}

void SnakeList::inScene(engine::Engine& engine, std::vector<Snake*>& out) {
    // Clearing leaves the vector's capacity in place for the next fill.
    out.clear();
    for (const auto& root : engine.world().roots()) {
        if (!root || root->isDestroyed() || !root->activeInHierarchy()) continue;
        if (Snake* snake = root->getComponent<Snake>()) out.push_back(snake);
    }
}
