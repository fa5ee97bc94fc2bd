#pragma once
// An advisory lock on the data folder, held for the whole run, so that two instances of the game never play on
// one folder (the last one to store would overwrite the other's progress). It is a flock on "coil-arena.lock" in
// the folder, which also holds the holder's process id for the message of a second instance. The kernel drops
// the lock when its process ends, however it ends, so a lock file left by a dead process never blocks a start.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,           // this process holds the folder
        HeldElsewhere,  // another live process holds it: this one must not touch the folder
        Unavailable,    // no lock could be made (a read-only or full disk): nothing can be written there anyway
    };

    // Creates the folder when missing and tries the lock once, without waiting.
    static DataFolderLock take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock (the file stays: removing it could split a later pair of instances over two files).
    ~DataFolderLock();

    State state() const { return state_; }
    // Why the lock is unavailable; for HeldElsewhere, the holder's process id as text when it is known.
    const std::string& detail() const { return detail_; }

    static constexpr const char* fileName = "coil-arena.lock";

private:
    DataFolderLock(State state, int fd, std::string detail) : state_(state), fd_(fd), detail_(std::move(detail)) {}
    State state_;
    int fd_ = -1;
    std::string detail_;
};

}  // namespace engine
