// coil-arena: the game. `coil-arena savefile ...` is the save-file tool, `coil-arena replay FILE` plays a recorded
// match; everything else starts the game.
#include "CommandLine.h"
#include "GameApp.h"
#include "ReplayCommand.h"
#include "SaveFileCommand.h"

#include <string_view>
#include <variant>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "savefile") return runSaveFileCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "replay") return runReplayCommand(argc - 1, argv + 1);
    auto parsed = CommandLine::parse(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    return GameApp(std::get<LaunchOptions>(std::move(parsed))).run();
}
