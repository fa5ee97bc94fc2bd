#include "engine/services/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / fileName).string();
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A read-only folder or disk: an existing lock file can still be locked through a read-only descriptor.
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOSPC)) {
        fd = ::open(file.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) return {State::Unavailable, -1, fmt::format("cannot open {}: {}", file, std::strerror(errno))};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {State::Unavailable, -1, fmt::format("{} is not a regular file", file)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        const std::string why = std::strerror(errno);
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (!busy) return {State::Unavailable, -1, fmt::format("cannot lock {}: {}", file, why)};
        std::string pid(holder, got > 0 ? static_cast<std::size_t>(got) : 0);
        if (pid.find_first_not_of("0123456789") != std::string::npos) pid.clear();  // not ours to show
        return {State::HeldElsewhere, -1, pid};
    }
    // Our process id, for the message a second instance gives; a read-only descriptor simply leaves the old one.
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t put = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return {State::Held, fd, {}};
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_), fd_(other.fd_), detail_(std::move(other.detail_)) {
    other.fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

}  // namespace engine
