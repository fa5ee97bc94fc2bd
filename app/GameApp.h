#pragma once
// Runs the game from the command line's options: finds the folders, reads the settings, makes the engine, the
// game's art and its scenes, then runs frames headless or in the window until the game quits (or --frames is
// reached), and writes a --screenshot of the last frame.
#include "CommandLine.h"

#include "engine/services/Settings.h"

namespace engine {
class Engine;
}  // namespace engine

class GameApp {
public:
    explicit GameApp(LaunchOptions options) : options_(std::move(options)) {}
    // Returns the process's exit code.
    int run();

private:
    bool chooseFirstScene(engine::Engine& engine) const;
    int runHeadless(engine::Engine& engine);
    int runWindowed(engine::Engine& engine);
    // True before the step that --frames makes the last one.
    bool isLastFrame(const engine::Engine& engine) const;

    LaunchOptions options_;
    engine::Settings settings_;
    std::filesystem::path windowMemoryFile_;
};
