#pragma once
// The match scene "GameScene" (build index 2): the arena floor and edge, "Skins_Manager", the player's snake and
// the camera that follows it, the population of computer-driven snakes, the food manager and its producer, the match
// manager with its HUD, game-over screen, loader and pause screen, and the advertisement manager linked to the match
// manager. A match started directly makes the settings object and the music keeper on the way.
namespace engine {
class Engine;
}

struct DataAssets;

class GameScene {
public:
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kName = "GameScene";

    static void build(engine::Engine& engine, DataAssets& assets);
};
