#pragma once
// Registers every scene of the game with the engine by build index and name.
namespace engine {
class Engine;
}

class GameScenes {
public:
    static constexpr int kGalleryIndex = 100;
    static void registerAll(engine::Engine& engine);
};
