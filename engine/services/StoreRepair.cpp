#include "engine/services/StoreRepair.h"

#include "engine/core/Log.h"
#include "engine/services/Clock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool taken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Makes the folder's entries (the renames into and out of it) durable before the next step relies on them.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Moves whatever of the set is still beside the store into the partial folder, then gives the folder its final
// name. The main file goes first: once it is gone, no open can take the companions for a store of their own.
bool complete(const fs::path& file, StoreRepair::Suffixes suffixes, const fs::path& partial, const fs::path& aside,
              std::string& error) {
    std::vector<std::string> names{file.filename().string()};
    for (const char* suffix : suffixes) names.push_back(file.filename().string() + suffix);
    for (const std::string& name : names) {
        const fs::path from = folderOf(file) / name;
        if (!taken(from)) continue;
        std::error_code ec;
        fs::rename(from, partial / name, ec);
        if (ec) {
            error = fmt::format("{}: {}", from.string(), ec.message());
            return false;
        }
    }
    syncFolder(partial);
    std::error_code ec;
    fs::rename(partial, aside, ec);
    if (ec) {
        error = fmt::format("{}: {}", partial.string(), ec.message());
        return false;
    }
    syncFolder(folderOf(file));
    return true;
}

// A name for a new folder: neither it nor (for a move about to begin) its partial form is there.
std::optional<fs::path> freeName(const fs::path& base, bool partialMayExist) {
    for (int n = 0; n < 1000; ++n) {
        const fs::path name = withSuffix(base, n == 0 ? std::string() : fmt::format("-{}", n));
        if (!taken(name) && (partialMayExist || !taken(withSuffix(name, StoreRepair::partialSuffix)))) return name;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> StoreRepair::moveAside(const fs::path& file, Suffixes suffixes, const Clock& clock,
                                               std::string& error) {
    const CivilTime t = clock.now().calendar;
    const std::optional<fs::path> aside =
        freeName(withSuffix(file, fmt::format(".damaged-{:04d}{:02d}{:02d}T{:02d}{:02d}{:02d}", t.year, t.month, t.day,
                                              t.hour, t.minute, t.second)),
                 false);
    if (!aside) {
        error = "no free name to move it to";
        return std::nullopt;
    }
    const fs::path partial = withSuffix(*aside, partialSuffix);
    std::error_code ec;
    if (!fs::create_directory(partial, ec)) {
        error = fmt::format("cannot make {}: {}", partial.string(), ec ? ec.message() : "it is there already");
        return std::nullopt;
    }
    // The record of the move must be on disk before the first file leaves.
    syncFolder(folderOf(file));
    if (!complete(file, suffixes, partial, *aside, error)) return std::nullopt;
    return aside;
}

void StoreRepair::finishInterrupted(const fs::path& file, Suffixes suffixes) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    std::vector<fs::path> partials;
    for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string_view suffix = partialSuffix;
        if (name.size() > prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 && it->is_directory(ec)) {
            partials.push_back(it->path());
        }
    }
    for (const fs::path& partial : partials) {
        const std::string full = partial.string();
        const std::optional<fs::path> aside =
            freeName(fs::path(full.substr(0, full.size() - std::strlen(partialSuffix))), true);
        std::string error;
        if (!aside || !complete(file, suffixes, partial, *aside, error)) {
            log::error("cannot finish moving the damaged store {} aside into {} ({})", file.string(), partial.string(),
                       aside ? error : std::string("no free name"));
            continue;
        }
        log::error("finished moving the damaged store {} aside to {}, which an interrupted run had begun",
                   file.string(), aside->string());
        // Only the first partial folder can hold the set: once it has taken it, the set is gone from beside the
        // store, and any further one merely gets its final name.
    }
}

}  // namespace engine
