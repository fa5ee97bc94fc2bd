/*
 * Picks the data, log and config folders from environment variables, with the home folder as
 * second choice and the working directory as last. resolve holds the rules and reads variables
 * only through the function it is given; fromProcessEnvironment supplies one backed by getenv and,
 * for HOME, the password database.
 */
#include "engine/services/DataFolders.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr const char* appFolder = "coil-arena";

// An environment value that names an absolute path, or nothing.
std::optional<std::filesystem::path> absolutePath(const DataFolders::Environment& environment, std::string_view name) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::string> homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the 16384 bytes. An entry too large for the
    // buffer makes getpwuid_r fail, and no home is returned.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return std::nullopt;
    }
    // pw_dir points into buffer, which is gone after the return, so the text is copied.
    return std::string(found->pw_dir);
}

}  // namespace

DataFolders DataFolders::resolve(const Environment& environment, const std::filesystem::path& dataOverride) {
    const std::optional<std::filesystem::path> home = absolutePath(environment, "HOME");
    bool usedFallback = false;
    auto folder = [&](std::string_view variable, const char* underHome, const char* fallback) {
        if (const auto base = absolutePath(environment, variable)) return *base / appFolder;
        if (home) return *home / underHome / appFolder;
        // Noted here and logged later, so that several folders falling back still give one line.
        usedFallback = true;
        return std::filesystem::path(appFolder) / fallback;
    };

    DataFolders folders;
    // An override skips the lambda, so a missing home is then reported only on account of the log
    // or config folder.
    folders.data = dataOverride.empty() ? folder("XDG_DATA_HOME", ".local/share", "data") : dataOverride;
    folders.log = folder("XDG_STATE_HOME", ".local/state", "state");
    folders.config = folder("XDG_CONFIG_HOME", ".config", "config");
    if (usedFallback) {
        log::error("no home folder is known (HOME is not an absolute path); keeping files under {}",
                   std::filesystem::path(appFolder).string());
    }
    return folders;
}

DataFolders DataFolders::fromProcessEnvironment(const std::filesystem::path& dataOverride) {
    return resolve(
        [](std::string_view name) -> std::optional<std::string> {
            const char* value = std::getenv(std::string(name).c_str());
            // The test of the first character covers an empty HOME as well as a relative one.
            if (name == "HOME" && (value == nullptr || value[0] != '/')) return homeFromPasswordDatabase();
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        },
        dataOverride);
}

}  // namespace engine
