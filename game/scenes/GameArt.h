#pragma once
// Puts every picture and sound the art makes at start-up into the engine's registries: the pictures with the
// nine-slice borders of the panel and button shapes and the repeat of the floors and the arena's edge, the sound
// effects as audio clips, and the two music tracks as pending clips, still being made when install() returns
// (the first look-up of a track waits for it).
namespace engine {
class Engine;
}

class GameArt {
public:
    static void install(engine::Engine& engine);
};
