#pragma once
// The data folder's replays/ folder: every recorded match as "match-NNNNNN-POINTS.replay" (NNNNNN counts up, so
// the newest has the largest number; POINTS is the best score of the match). After each save the folder keeps
// the ten best and the ten newest matches and deletes the rest. Only files named that way are ever touched.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ReplayFolder {
public:
    static constexpr std::size_t kKeepBest = 10;
    static constexpr std::size_t kKeepLast = 10;

    struct Entry {
        std::filesystem::path file;
        long long number = 0;
        int points = 0;
    };

    explicit ReplayFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

    // The recordings, oldest first.
    std::vector<Entry> list() const;
    std::optional<Entry> best() const;
    std::optional<Entry> latest() const;

    // Writes a recording under the next number (atomically: a failed write leaves no file under that name) and
    // prunes; the new file, or nullopt with the reason in error.
    std::optional<std::filesystem::path> save(std::span<const std::uint8_t> bytes, int points,
                                              std::string& error) const;
    // The same under a number taken beforehand (nextNumber): a recording kept under that number before (with
    // other points) is replaced by this one.
    std::optional<std::filesystem::path> save(std::span<const std::uint8_t> bytes, long long number, int points,
                                              std::string& error) const;
    // The number the next recording gets.
    long long nextNumber() const;
    // The recording of that name in the folder, when the name is one of ours and the file is there.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    // Deletes what the keep-best-ten-and-last-ten rule lets go.
    void prune() const;

    // The number and points in such a name, or nullopt for any other name.
    static std::optional<Entry> parseName(const std::string& name);

private:
    std::filesystem::path folder_;
};
