/*
 * Sends each log line to stderr, to an optional file that rotates by size, and to the innermost
 * LogCapture, each independently of the others. All of them hang on one process-wide state, which
 * is used without a lock. Opening a file stores its path and rotation first, because appending and
 * rotating read them from that state. A file that cannot be opened or written costs only its own
 * copy of the line.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

struct LogState {
    // Stays -1 while no file is open; write() tests this before it formats a file line.
    int fd = -1;
    std::filesystem::path path;
    log::Rotation rotation;
    std::uintmax_t bytes = 0;  // in the current file
    bool stderrEnabled = true;
    LogCapture* capture = nullptr;
};

LogState& state() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static LogState s;
    return s;
}

std::string timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:03d}Z ", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

std::filesystem::path numbered(const std::filesystem::path& file, int n) {
    std::filesystem::path result = file;
    // The number follows the whole name, extension included: game.log becomes game.log.1.
    result += "." + std::to_string(n);
    return result;
}

// Opens the file for appending; the reason when it cannot be used.
std::string openAppending(LogState& s) {
    // Without O_NONBLOCK, opening a pipe that has no reader would hang here. The flag is cleared
    // again once the file is known to be a regular one.
    const int fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "it is not a regular file";
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    s.fd = fd;
    // Text from earlier runs counts towards the rotation limit, since the file is appended to.
    s.bytes = static_cast<std::uintmax_t>(info.st_size);
    return {};
}

void closeCurrent(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

// NAME.(n-1) to NAME.n down to NAME to NAME.1; the oldest is replaced. Then a fresh NAME.
void rotate(LogState& s) {
    closeCurrent(s);
    // Runs from the oldest down so that no file is overwritten before it has moved: with oldFiles
    // 3, .2 becomes .3, .1 becomes .2, then the current file becomes .1.
    for (int n = s.rotation.oldFiles; n >= 1; --n) {
        const std::filesystem::path from = n == 1 ? s.path : numbered(s.path, n - 1);
        std::error_code ec;
        std::filesystem::rename(from, numbered(s.path, n), ec);  // a missing one is no matter
    }
    // With no old files to keep, the loop above moved nothing; the full file must go, or appending
    // would continue in it and rotate again at every line.
    if (s.rotation.oldFiles < 1) {
        std::error_code ec;
        std::filesystem::remove(s.path, ec);
    }
    if (const std::string why = openAppending(s); !why.empty()) {
        std::fprintf(stderr, "error: cannot open the log file %s after rotating it (%s)\n", s.path.c_str(),
                     why.c_str());
    }
}

void append(LogState& s, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // One call may write only part of the text, so the loop goes on from what was taken.
        const ssize_t put = ::write(s.fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;  // a full disk: the line is lost, the game goes on
        done += static_cast<std::size_t>(put);
    }
    s.bytes += done;
}

}  // namespace

void log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.stderrEnabled) {
        // The view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.fd >= 0) {
        append(s, fmt::format("{}{}{}\n", timeStamp(), prefix, line));
        // Checked after the write: a line is never split between two files, but the last one may
        // carry the file past the limit.
        if (s.bytes >= s.rotation.fileBytes) rotate(s);
    }
    if (s.capture) s.capture->lines_.push_back({level, std::string(line)});
}

bool log::openFile(const std::filesystem::path& file, Rotation rotation) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    LogState& s = state();
    closeCurrent(s);
    s.path = file;
    s.rotation = rotation;
    if (const std::string why = openAppending(s); !why.empty()) {
        error("cannot open the log file {} ({}); the log goes to stderr only", file.string(), why);
        return false;
    }
    // A file already full from an earlier run is moved aside before the first new line.
    if (s.bytes >= s.rotation.fileBytes) rotate(s);
    return true;
}

void log::closeFile() { closeCurrent(state()); }

void log::setStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }

// Captures nest: the newest takes the lines and its destructor hands back to the previous one, so
// they must end in reverse order of creation.
LogCapture::LogCapture() : previous_(state().capture) { state().capture = this; }

LogCapture::~LogCapture() { state().capture = previous_; }

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

int LogCapture::countContaining(std::string_view text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const Line& l : lines_) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
