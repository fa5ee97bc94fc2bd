#pragma once
// Runs the game from the command line's options: finds the folders, reads the settings, makes the engine, the
// game's art and its scenes, then runs frames headless or in the window until the game quits (or --frames is
// reached), and writes a --screenshot of the last frame. The desktop calls run(); the browser calls start(),
// openWindow() and then the window loop's frame() from its own frame callback.
#include "CommandLine.h"

#include "engine/services/Settings.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class DataFolderLock;
class Engine;
}  // namespace engine

union SDL_Event;
struct DataAssets;
class MatchRecorder;
class MatchTools;
class ReplayDesk;
class WindowedLoop;

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    // Returns the process's exit code.
    int run();

    // Everything up to the first scene; nullopt when the game is ready to run, else the exit code.
    std::optional<int> start();
    // The window and its loop, or nullptr after an error line. pacedByHost: the caller decides when frames run;
    // onEvent sees every window event first.
    WindowedLoop* openWindow(bool pacedByHost, std::function<void(const SDL_Event&)> onEvent = {});
    // After the last frame: the window's memory and screenshot, the report. Returns the exit code.
    int finish(int code);

    engine::Engine& engine() { return *engine_; }
    MatchTools& tools() { return *tools_; }

private:
    bool chooseFirstScene() const;
    int runHeadless();

    LaunchOptions options_;
    engine::Settings settings_;
    std::filesystem::path windowMemoryFile_;
    // Held until everything that writes into the data folder is gone: declared before the engine, freed after it.
    std::unique_ptr<engine::DataFolderLock> folderLock_;
    // The records shared by every scene: made before the engine, whose objects point into them.
    std::unique_ptr<DataAssets> assets_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<MatchRecorder> recorder_;
    std::unique_ptr<ReplayDesk> replays_;
    // What a watched recording's playbacks run with: none of the command line's tools, only the match counters.
    LaunchOptions watchTools_;
    std::unique_ptr<MatchTools> tools_;
    std::unique_ptr<WindowedLoop> loop_;
};
