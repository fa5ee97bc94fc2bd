#include "SaveFileCommand.h"
#include "engine/core/Log.h"

#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "savefile") return runSaveFileCommand(argc - 1, argv + 1);
    engine::log::info("coil-arena: engine demo");
    return 0;
}
