#pragma once
// Moves a damaged store aside together with its companion files (a write-ahead log, its index, a journal), in a
// way that is safe at every point a process can be killed. The set goes into a new folder named for the time,
// "FILE.damaged-YYYYMMDDTHHMMSS" (a number added when that is taken). The folder is made first under the name
// "....partial", which records that a move has begun; the files go in one by one; the folder gets its final name
// last. A process killed in between leaves the partial folder, and the next open finishes the move before the
// store is looked at: nothing of the set is left behind for a fresh store to take over (a stale log would be
// replayed into it or deleted), and nothing moved aside is ever replaced.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

class Clock;

class StoreRepair {
public:
    using Suffixes = std::span<const char* const>;

    // Moves the file and each file+suffix that is there into a new folder beside them; returns the folder, or
    // nullopt with the reason in error (what was moved stays recorded, and is finished at the next open).
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, Suffixes suffixes,
                                                          const Clock& clock, std::string& error);
    // Finishes every move of this file's set that a killed process left half done, with a log line each.
    static void finishInterrupted(const std::filesystem::path& file, Suffixes suffixes);

    static constexpr const char* partialSuffix = ".partial";
};

}  // namespace engine
