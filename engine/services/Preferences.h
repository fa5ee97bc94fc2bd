#pragma once
// The preferences store: integer, real and text values by key, kept in an SQLite database.
// Absent keys read 0, 0.0 and "" and are never told apart from those values.
// Writes made during a frame are grouped into one transaction, committed by commitFrame() at the end of the
// frame (the engine calls it) or at once by save(); a process that dies loses at most the current frame's writes.
// A damaged or unreadable database is moved aside (never overwritten) with an error line, and the store starts empty.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // Opens or creates the store in this file; the folder is created when missing.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Commits the writes made so far at once.
    void save();
    // Commits the writes of the frame that is ending; the engine calls it once per frame.
    void commitFrame();

    const std::filesystem::path& file() const { return file_; }

private:
    struct Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
