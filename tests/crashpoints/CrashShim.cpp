// A preloaded library for the crash-point tests: it counts every write, truncation, sync and rename of the
// files it watches (the preferences store with its companions, the save file) and kills its own process with
// SIGKILL just before the N-th of them, as a crash or a power cut at that moment would stop the game. It changes
// nothing else: every call goes on to the C library's own function.
//   COIL_CRASH_DIR     the folder whose files are watched (an absolute path)
//   COIL_CRASH_FILES   names that watched files start with, separated by commas ("preferences.sqlite,save.fun")
//   COIL_CRASH_AT      the number of the operation to die before; 0 or unset: never
//   COIL_CRASH_COUNT   a file that gets the number of watched operations when the process exits normally
//   COIL_CRASH_RECORD  a folder: after every watched operation, the watched files are copied into RECORD/N/, so
//                      that a test knows every state a crash could have left
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

struct Config {
    std::string folder;
    std::vector<std::string> names;
    long crashAt = 0;
    std::string countFile;
    std::string recordFolder;
};

std::atomic<long> counted{0};
thread_local bool inside = false;  // our own copying must not count

// Made once and never destroyed: the count is written at exit, after static objects may be gone.
const Config& config() {
    static const Config* c = [] {
        auto* made = new Config;
        Config& c = *made;
        if (const char* d = std::getenv("COIL_CRASH_DIR")) c.folder = d;
        if (const char* n = std::getenv("COIL_CRASH_FILES")) {
            std::string all = n;
            for (std::size_t start = 0; start <= all.size();) {
                const std::size_t comma = all.find(',', start);
                const std::string name = all.substr(start,
                                                    comma == std::string::npos ? std::string::npos : comma - start);
                if (!name.empty()) c.names.push_back(name);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        if (const char* a = std::getenv("COIL_CRASH_AT")) c.crashAt = std::atol(a);
        if (const char* f = std::getenv("COIL_CRASH_COUNT")) c.countFile = f;
        if (const char* r = std::getenv("COIL_CRASH_RECORD")) c.recordFolder = r;
        return made;
    }();
    return *c;
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool watchedPath(const char* path) {
    const Config& c = config();
    if (c.folder.empty() || !path) return false;
    const std::string p = path;
    if (p.size() <= c.folder.size() + 1 || p.compare(0, c.folder.size(), c.folder) != 0 || p[c.folder.size()] != '/') {
        return false;
    }
    const std::string name = p.substr(c.folder.size() + 1);
    if (name.find('/') != std::string::npos) return false;
    for (const std::string& prefix : c.names) {
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

bool watchedFd(int fd) {
    if (config().folder.empty()) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    return watchedPath(target);
}

void copyFile(const std::string& from, const std::string& to) {
    using ReadFn = ssize_t (*)(int, void*, size_t);
    using WriteFn = ssize_t (*)(int, const void*, size_t);
    static const auto realRead = real<ReadFn>("read");
    static const auto realWrite = real<WriteFn>("write");
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[65536];
    for (ssize_t got; out >= 0 && (got = realRead(in, buffer, sizeof buffer)) > 0;)
        realWrite(out, buffer, static_cast<size_t>(got));
    close(in);
    if (out >= 0) close(out);
}

void record(long number) {
    const Config& c = config();
    if (c.recordFolder.empty()) return;
    inside = true;
    const std::string target = c.recordFolder + "/" + std::to_string(number);
    mkdir(target.c_str(), 0755);
    if (DIR* dir = opendir(c.folder.c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string path = c.folder + "/" + e->d_name;
            if (watchedPath(path.c_str())) copyFile(path, target + "/" + e->d_name);
        }
        closedir(dir);
    }
    inside = false;
}

// Called before a watched operation: dies at the chosen one. Returns its number.
long before() {
    const long n = ++counted;
    if (config().crashAt > 0 && n == config().crashAt) {
        kill(getpid(), SIGKILL);
        pause();
    }
    return n;
}

__attribute__((constructor)) void readConfigEarly() { config(); }

__attribute__((destructor)) void writeCount() {
    if (config().countFile.empty()) return;
    if (FILE* f = std::fopen(config().countFile.c_str(), "w")) {
        std::fprintf(f, "%ld\n", counted.load());
        std::fclose(f);
    }
}

}  // namespace

#define COIL_WATCH_FD(fd, call)                    \
    do {                                           \
        if (inside || !watchedFd(fd)) return call; \
        const long number = before();              \
        auto result = call;                        \
        record(number);                            \
        return result;                             \
    } while (0)

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    static const auto f = real<ssize_t (*)(int, const void*, size_t)>("write");
    COIL_WATCH_FD(fd, f(fd, buf, count));
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static const auto f = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    COIL_WATCH_FD(fd, f(fd, buf, count, offset));
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static const auto f = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    COIL_WATCH_FD(fd, f(fd, buf, count, offset));
}

ssize_t writev(int fd, const struct iovec* iov, int n) {
    static const auto f = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    COIL_WATCH_FD(fd, f(fd, iov, n));
}

int ftruncate(int fd, off_t length) {
    static const auto f = real<int (*)(int, off_t)>("ftruncate");
    COIL_WATCH_FD(fd, f(fd, length));
}

int ftruncate64(int fd, off64_t length) {
    static const auto f = real<int (*)(int, off64_t)>("ftruncate64");
    COIL_WATCH_FD(fd, f(fd, length));
}

int fsync(int fd) {
    static const auto f = real<int (*)(int)>("fsync");
    COIL_WATCH_FD(fd, f(fd));
}

int fdatasync(int fd) {
    static const auto f = real<int (*)(int)>("fdatasync");
    COIL_WATCH_FD(fd, f(fd));
}

int rename(const char* from, const char* to) {
    static const auto f = real<int (*)(const char*, const char*)>("rename");
    if (inside || !(watchedPath(from) || watchedPath(to))) return f(from, to);
    const long number = before();
    const int result = f(from, to);
    record(number);
    return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto f = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (inside || !(watchedPath(from) || watchedPath(to))) return f(fromDir, from, toDir, to);
    const long number = before();
    const int result = f(fromDir, from, toDir, to);
    record(number);
    return result;
}

}  // extern "C"
