#pragma once
// The game's own read-only files (its fonts), kept in <prefix>/share/coil-arena where the prefix is the folder
// above the executable's. The path from the executable's folder to them is fixed when the build is configured
// (COIL_FILES_FROM_BIN, "../share/coil-arena" for the usual layout), and the build puts the same files at the
// same place beside the built executable: a game run from its build folder and an installed one, under any
// prefix, both find their own files without being told where they are.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class GameFiles {
public:
    // The folder for an executable in this folder: executableFolder/fromBin, made lexically normal.
    static std::filesystem::path folderFor(const std::filesystem::path& executableFolder, std::string_view fromBin);

    // For this process; empty when the system does not say where the executable is (the folder need not exist).
    static const std::filesystem::path& folder();

    // The file of this name under folder(), or nullopt when there is none.
    static std::optional<std::filesystem::path> find(const std::filesystem::path& name);
};

}  // namespace engine
