#pragma once
// The log and the error log: plain text lines that nothing in the game reads back.
// Lines go to stderr and, once a file is opened, to the log file as well, each there after its time stamp
// (UTC, to the millisecond: "2026-12-24T18:30:05.123Z "). The file is rotated so that a long run never fills a
// disk: once it reaches its size, NAME becomes NAME.1, NAME.1 becomes NAME.2 and so on, the oldest is dropped.
// The log is process-wide on purpose: it is an output stream, not game state.
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

namespace log {

void write(LogLevel level, std::string_view line);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

struct Rotation {
    std::uintmax_t fileBytes = 4u << 20;  // a file is rotated once it holds this much
    int oldFiles = 3;                     // rotated files kept beside the current one
};

// Appends every line to this file too (the folder is created). Only a regular file is written to, opened without
// blocking (a FIFO in its place would hold the game). Returns false, with an error line, if it cannot.
bool openFile(const std::filesystem::path& file, Rotation rotation = {});
void closeFile();

// Lines below this level are not written to stderr (the file always gets everything). Tests keep stderr quiet.
void setStderrEnabled(bool enabled);

}  // namespace log

// Records every line written while it lives; for tests that check what was logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int count(LogLevel level) const;
    // Lines of any level that contain the text.
    int countContaining(std::string_view text) const;
    bool contains(std::string_view text) const { return countContaining(text) > 0; }
    void clear() { lines_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<Line> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
