#pragma once
// The preferences store: integer, real and text values by key, kept in an SQLite database.
// Absent keys read 0, 0.0 and "" and are never told apart from those values.
// Writes made during a frame are grouped into one transaction, committed by commitFrame() at the end of the
// frame (the engine calls it) or at once by save(); a process that dies loses at most the current frame's writes.
// A damaged database (one that cannot be read) is moved aside, with its companion files, into a folder of its
// own named for the time (never overwritten; a move that a killed process left half done is finished at the next
// open), with an error line, and the store starts empty.
// A database that can be read but not written (a read-only folder or disk, a full disk) is read all the same,
// without writing a byte; the store plays from memory, logs the real cause once, and tries to write again now and
// then. A database made by a newer version of the game (a higher schema version, more columns) is read as far as
// this version understands it and is never written to or moved aside.
//
// Every read is served from memory; the database is touched only when the store opens and when writes are committed.
// A key holds one value of one type; writing another type replaces it. Reading as another type converts:
//   integer -> real: the nearest float;  real -> integer: truncated toward zero, clamped to the int range, NaN is 0;
//   text -> integer or real: the number the whole text spells ("42", "-1.5", "1e3"; no spaces, no "+"), else 0;
//   integer or real -> text: the shortest decimal text that reads back as the same value ("42", "0.1", "nan").
// If the database cannot be opened at all, the store keeps its values in memory, with an error line; the game
// goes on. Each of these cases leaves one notice for the player (takeNotice), which the engine shows as a toast.
#include <filesystem>
#include <memory>
#include <optional>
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

    // False when the store runs in memory only because its database could not be opened or written.
    bool isPersistent() const;
    // True when the database was made by a newer version of the game: it is never written.
    bool isNewerVersion() const;
    // Why the store cannot be written just now (it keeps trying); empty while it can.
    const std::string& unsavedReason() const;
    // What the player is to be told about the store, once per run: "Progress cannot be saved: ...".
    std::optional<std::string> takeNotice();

    const std::filesystem::path& file() const { return file_; }

private:
    struct InMemory {};
    explicit Preferences(InMemory);
    struct Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
