#pragma once
// The snakes of the scene, found among the scene's top-level objects: every snake is one (the player's snake and
// the population's copies are made at the top), so there is no need to search the thousands of body segments and
// food items below them, as a scene-wide search would.
#include <vector>

namespace engine {
class Engine;
}

class Snake;

class SnakeList {
public:
    // The snakes on active top-level objects, in the world's order.
    static std::vector<Snake*> inScene(engine::Engine& engine);
    // The same into a list the caller keeps (cleared first), so that asking every few frames allocates nothing.
    static void inScene(engine::Engine& engine, std::vector<Snake*>& out);
};
