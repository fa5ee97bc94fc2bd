#pragma once
// Puts every picture the art makes at start-up into the engine's sprite registry, with the nine-slice borders
// of the panel and button shapes.
namespace engine {
class Engine;
}

class GameArt {
public:
    static void install(engine::Engine& engine);
};
