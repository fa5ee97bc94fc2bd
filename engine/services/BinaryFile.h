#pragma once
// Whole-file reads and writes for small binary files (the save file). Reads are capped in size, so a file that
// is huge or is not a regular file is a clear error rather than a long stall. Writes replace the file atomically:
// the bytes go to a temporary file in the same folder, which is flushed and then renamed over the old file, so
// a failed or interrupted write leaves the old file whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class BinaryFile {
public:
    struct ReadResult {
        std::optional<std::vector<std::uint8_t>> bytes;
        std::string error;  // when bytes is empty: why, naming the file
    };

    static bool exists(const std::filesystem::path& file);
    // Creates the folder and its missing parents; true when it is there afterwards, else the reason in error.
    static bool createFolder(const std::filesystem::path& folder, std::string& error);
    static ReadResult read(const std::filesystem::path& file, std::size_t maxBytes);
    // On failure returns false with the reason in error (naming the file); the old file is untouched and no
    // temporary file is left behind.
    static bool replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
