#pragma once
// The preferences store: integer, real and text values by key, kept in an SQLite database.
// Absent keys read 0, 0.0 and "" and are never told apart from those values.
// Writes made during a frame are grouped into one transaction, committed by commitFrame() at the end of the
// frame (the engine calls it) or at once by save(); a process that dies loses at most the current frame's writes.
// A damaged or unreadable database is moved aside (never overwritten) with an error line, and the store starts empty.
//
// Every read is served from memory; the database is touched only when the store opens and when writes are committed.
// A key holds one value of one type; writing another type replaces it. Reading as another type converts:
//   integer -> real: the nearest float;  real -> integer: truncated toward zero, clamped to the int range, NaN is 0;
//   text -> integer or real: the number the whole text spells ("42", "-1.5", "1e3"; no spaces, no "+"), else 0;
//   integer or real -> text: the shortest decimal text that reads back as the same value ("42", "0.1", "nan").
// If the database cannot be opened at all (for example a read-only folder), the store keeps its values in memory
// for the rest of the run, with an error line; the game goes on.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Clock;

class Preferences {
public:
    // Opens or creates the store in this file; the folder is created when missing.
    explicit Preferences(std::filesystem::path file);
    // The same; the clock gives the time in the name of a damaged database moved aside.
    Preferences(std::filesystem::path file, const Clock& clock);
    // A store that never touches a file (tests, and runs without a data folder).
    static std::unique_ptr<Preferences> inMemory();
    // Commits the writes still pending.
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

    // False when the store runs in memory only because its database could not be opened.
    bool isPersistent() const;

    const std::filesystem::path& file() const { return file_; }

private:
    struct InMemory {};
    explicit Preferences(InMemory);
    struct Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
