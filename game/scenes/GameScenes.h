#pragma once
// Registers every scene of the game with the engine by build index and name. The scene builders keep a reference
// to the run's data assets, which must outlive the engine.
namespace engine {
class Engine;
}

struct DataAssets;

class GameScenes {
public:
    static constexpr int kGalleryIndex = 100;
    static void registerAll(engine::Engine& engine, DataAssets& assets);
    // Clears the game's static instance fields (the program does it before its engine goes, tests between
    // cases), so none keeps objects past their engine.
    static void releaseStatics();
};
