#include "engine/services/BinaryFile.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string reason() { return std::strerror(errno); }

// Closes the descriptor when the scope ends, whatever path leaves it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Temporary files of our own pattern beside the file, left by a write that was killed before its rename.
void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.string().c_str());
    if (!dir) return;
    const std::string prefix = name + BinaryFile::temporaryInfix;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() != prefix.size() + 6 || entryName.substr(0, prefix.size()) != prefix) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) {
            log::info("removed {}, left by an interrupted write", (folder / entry->d_name).string());
        }
    }
    ::closedir(dir);
}

}  // namespace

bool BinaryFile::exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

bool BinaryFile::createFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::filesystem::is_directory(folder)) return true;
    error = fmt::format("cannot create the folder {}: {}", folder.string(), ec ? ec.message() : "not a folder");
    return false;
}

BinaryFile::ReadResult BinaryFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string name = file.string();
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer that never comes.
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return {std::nullopt, fmt::format("cannot open {}: {}", name, reason())};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {std::nullopt, fmt::format("cannot inspect {}: {}", name, reason())};
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, fmt::format("{} is {}, not a regular file", name, kindOf(info.st_mode))};
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return {std::nullopt, fmt::format("{} is {} bytes, more than the {} allowed", name, info.st_size, maxBytes)};
    }
    // One byte more than allowed is asked for, so a file that grows while it is read is still caught.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes) return {std::nullopt, fmt::format("{} grew past {} bytes", name, maxBytes)};
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, fmt::format("cannot read {}: {}", name, reason())};
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) return {std::nullopt, fmt::format("{} grew past {} bytes", name, maxBytes)};
    bytes.resize(filled);
    return {std::move(bytes), {}};
}

bool BinaryFile::replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // Only a regular file is replaced: a link, a device or a FIFO at the path stays what it is.
    struct stat old {};
    const bool replacing = ::lstat(file.string().c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error = fmt::format("{} is {}; only a regular file is written", file.string(), kindOf(old.st_mode));
        return false;
    }
    if (!replacing && errno != ENOENT) {
        error = fmt::format("cannot inspect {}: {}", file.string(), reason());
        return false;
    }
    removeStaleTemporaries(folder, file.filename().string());
    std::string temporary = (folder / (file.filename().string() + temporaryInfix + "XXXXXX")).string();
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        error = fmt::format("cannot create a temporary file beside {}: {}", file.string(), reason());
        return false;
    }
    const auto fail = [&](std::string what) {
        error = fmt::format("cannot write {}: {}", file.string(), what);
        ::unlink(temporary.c_str());
        return false;
    };
    // mkstemp makes 0600; the file keeps the permissions it had, or gets those a plain create would give it.
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd.get(), mode) != 0) return fail(reason());
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) continue;
            return fail(reason());
        }
        written += static_cast<std::size_t>(put);
    }
    // The data must be on disk before the name points at it, or a crash could leave an empty file in its place.
    if (::fsync(fd.get()) != 0) return fail(reason());
    if (!fd.close()) return fail(reason());
    if (::rename(temporary.c_str(), file.string().c_str()) != 0) return fail(reason());
    // Makes the rename itself durable; a failure here loses nothing that was there before, so it is only logged.
    Descriptor dir(::open(folder.string().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        log::info("wrote {}, but could not flush its folder: {}", file.string(), reason());
    }
    return true;
}

}  // namespace engine
