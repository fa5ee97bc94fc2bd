/*
 * Finds the game's installed files relative to the running executable: folder works out the place
 * once through folderFor, and find looks names up in it. When the executable's folder is unknown
 * the path stays empty, and find returns nullopt.
 */
#include "engine/services/GameFiles.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <memory>
#include <system_error>

#ifndef COIL_FILES_FROM_BIN
#define COIL_FILES_FROM_BIN "../share/coil-arena"
#endif

namespace engine {

std::filesystem::path GameFiles::folderFor(const std::filesystem::path& executableFolder, std::string_view fromBin) {
    if (executableFolder.empty()) return {};
    // "/opt/game/bin" and "../share/coil-arena" give "/opt/game/share/coil-arena"; the text alone
    // is worked on, so symbolic links are not followed.
    return (executableFolder / std::filesystem::path(fromBin)).lexically_normal();
}

const std::filesystem::path& GameFiles::folder() {
    // Asked once: SDL reads it from the system (on Linux /proc/self/exe), which cannot change during a run.
    static const std::filesystem::path folder = [] {
        // The caller owns the string SDL returns and must free it with SDL_free.
        std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
        if (!base) return std::filesystem::path();
        return folderFor(std::filesystem::path(base.get()), COIL_FILES_FROM_BIN);
    }();
    return folder;
}

std::optional<std::filesystem::path> GameFiles::find(const std::filesystem::path& name) {
    if (folder().empty()) return std::nullopt;
    const std::filesystem::path file = folder() / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace engine
