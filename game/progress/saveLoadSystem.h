#pragma once
// Moves the persisted progress fields between the records and the device: to and from the preferences store
// (setData / getData, the mechanism the game runs on) and to and from the save file in the data folder
// (saveGameData / loadGameData, one GameConfiguration snapshot). Stateless: everything it works on is passed in.
#include "game/progress/GameConfiguration.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}
class CoinsManager;
class SkinsGroundManager;

class saveLoadSystem {
public:
    saveLoadSystem() = delete;

    // Writes the 26 keys ("coins" ... "check13"; flags as 1 or 0), then "claimedGiftDays".
    static void setData(engine::Preferences& store, const CoinsManager& coins, const SkinsGroundManager& skinsGround);
    // Overwrites every persisted field from its key; absent keys give 0, 0.0, "" and false.
    static void getData(const engine::Preferences& store, CoinsManager& coins, SkinsGroundManager& skinsGround);

    // Writes the snapshot of both records to the save file, replacing the old file in one step; creates the data
    // folder when it is missing. A missing record or a short flag array, or a failed write, is one error line and
    // leaves the old file as it was.
    static bool saveGameData(const std::filesystem::path& dataFolder, const CoinsManager* coin,
                             const SkinsGroundManager* skinGround,
                             std::string_view libraryName = GameConfiguration::defaultLibraryName);
    // The snapshot in the save file, or none: "saved file not found" when there is none, else one error line
    // with the reason when it cannot be read or holds something else.
    static std::optional<GameConfiguration> loadGameData(const std::filesystem::path& dataFolder);

    // The data folder followed by "/gameData.fun".
    static std::filesystem::path saveFilePath(const std::filesystem::path& dataFolder);
    // The same two steps for any file; each failure is one error line.
    static bool writeSnapshot(const std::filesystem::path& file, const GameConfiguration& snapshot,
                              std::string_view libraryName = GameConfiguration::defaultLibraryName);
    static std::optional<GameConfiguration> readSnapshot(const std::filesystem::path& file);

    static bool intToBool(int given) { return given != 0; }
    static int boolToInt(bool given) { return given ? 1 : 0; }

    // Save files are a few hundred bytes; anything far larger is not one.
    static constexpr std::size_t maxSaveFileBytes = 1 << 20;
};
