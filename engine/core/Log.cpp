#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool stderrEnabled = true;
    LogCapture* capture = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.stderrEnabled) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file.is_open()) {
        s.file << prefix << line << '\n';
        s.file.flush();
    }
    if (s.capture) s.capture->lines_.push_back({level, std::string(line)});
}

bool log::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    LogState& s = state();
    s.file.close();
    s.file.open(file, std::ios::app);
    if (!s.file.is_open()) {
        error("cannot open the log file {}", file.string());
        return false;
    }
    return true;
}

void log::closeFile() { state().file.close(); }

void log::setStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }

LogCapture::LogCapture() : previous_(state().capture) { state().capture = this; }

LogCapture::~LogCapture() { state().capture = previous_; }

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

int LogCapture::countContaining(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
