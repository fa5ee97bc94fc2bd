#pragma once
// Whole-file reads and writes for small files (the save file, the settings). Only regular files are read or
// written: a FIFO, a device or a folder in a file's place is a clear error, never a stall (files are opened
// without blocking and inspected before a byte is read) and never replaced. Reads are capped in size. Writes
// replace the file atomically: the bytes go to a temporary file "NAME.tmp-XXXXXX" in the same folder, which is
// flushed and then renamed over the old file, so a failed or interrupted write leaves the old file whole; the
// new file keeps the old one's permissions. Temporary files of that pattern left by a killed write are removed
// by the next write of the same file.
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
    // temporary file is left behind. A path that names anything but a regular file (a symbolic link included) is
    // refused. A new file gets the permissions a plain create would give it (0666 less the umask).
    static bool replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);

    // The pattern of the temporary files: the file's name followed by this and six characters.
    static constexpr const char* temporaryInfix = ".tmp-";
};

}  // namespace engine
