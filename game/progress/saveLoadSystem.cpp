/*
 * Moves progress along two separate routes. setData and getData copy field by field between the
 * records and the preferences store, and they fit together only because both use the same keys and
 * types. saveGameData and loadGameData go through a GameConfiguration and the file at
 * saveFilePath, leaving the encoding to that class and the disk work to BinaryFile. On the file
 * route, failures end as a log line and a false or empty result, with std::invalid_argument caught
 * here.
 */
#include "game/progress/saveLoadSystem.h"

#include "engine/core/Log.h"
#include "engine/services/BinaryFile.h"
#include "engine/services/Preferences.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// Both directions build the flag keys here, so they cannot drift apart: 3 gives "check3".
std::string checkKey(int i) { return fmt::format("check{}", i); }

}  // namespace

// Several keys differ from the names of their fields, such as "coins" for persistantCoins and
// "survivalTime" for bestSurvivaltime. Changing a key makes the value in existing stores read as
// absent, so it would load as zero. currentLevelScore has no key; only the file snapshot carries
// it.
void saveLoadSystem::setData(engine::Preferences& store, const CoinsManager& coins,
                             const SkinsGroundManager& skinsGround) {
    store.setInt("coins", coins.persistantCoins);
    store.setInt("totalGames", coins.totalGamesPlayed);
    store.setInt("totalKills", coins.totalKills);
    store.setFloat("playTime", coins.totalPlayTime);
    store.setInt("bestScore", coins.bestScore);
    store.setFloat("survivalTime", coins.bestSurvivaltime);
    store.setFloat("currentLevelTime", coins.currentLevelTime);
    store.setString("savedTime", coins.savedTime);
    store.setInt("daysPassed", coins.daysPassed);
    store.setInt("skinPrefValue", skinsGround.skinPrefValue);
    store.setInt("groundValue", skinsGround.groundValue);
    store.setInt("oneTimeChecker", boolToInt(coins.oneTimeChecker));
    const int flags = static_cast<int>(skinsGround.UnlockedSkins.size());
    // Stops at whichever is smaller, 14 or the size of the array, so a short array is not read
    // past its end and flags beyond 13 get no key.
    for (int i = 0; i < SkinsGroundManager::lockableSkins && i < flags; ++i) {
        store.setInt(checkKey(i), boolToInt(skinsGround.UnlockedSkins[static_cast<std::size_t>(i)]));
    }
    // With 12 entries, check0 to check11 are written and the line names check12 to check13; those
    // two keys keep whatever the store held before.
    if (flags < SkinsGroundManager::lockableSkins) {
        engine::log::error("UnlockedSkins has {} entries instead of {}; check{} to check13 are not written", flags,
                           SkinsGroundManager::lockableSkins, flags);
    }
    store.setInt("claimedGiftDays", coins.claimedGiftDays);
}

// Counterpart of setData: each key is read with the type it was written with. Fields without a
// key, such as currentLevelScore, keep the value they have in memory.
void saveLoadSystem::getData(const engine::Preferences& store, CoinsManager& coins, SkinsGroundManager& skinsGround) {
    coins.persistantCoins = store.getInt("coins");
    coins.totalGamesPlayed = store.getInt("totalGames");
    coins.totalKills = store.getInt("totalKills");
    coins.totalPlayTime = store.getFloat("playTime");
    coins.bestScore = store.getInt("bestScore");
    coins.bestSurvivaltime = store.getFloat("survivalTime");
    coins.currentLevelTime = store.getFloat("currentLevelTime");
    coins.savedTime = store.getString("savedTime");
    coins.daysPassed = store.getInt("daysPassed");
    skinsGround.skinPrefValue = store.getInt("skinPrefValue");
    skinsGround.groundValue = store.getInt("groundValue");
    coins.oneTimeChecker = intToBool(store.getInt("oneTimeChecker"));
    // Every flag is overwritten; a record whose array was shortened gets its 14 entries back.
    if (skinsGround.UnlockedSkins.size() < SkinsGroundManager::lockableSkins) {
        skinsGround.UnlockedSkins.resize(SkinsGroundManager::lockableSkins, false);
    }
    // Writes by index, which is why the array has to be brought up to 14 entries first. A longer
    // array keeps its size and its entries from 14 on.
    for (int i = 0; i < SkinsGroundManager::lockableSkins; ++i) {
        skinsGround.UnlockedSkins[static_cast<std::size_t>(i)] = intToBool(store.getInt(checkKey(i)));
    }
    // Absent in stores older than the key: no day claimed yet, as on a first start.
    coins.claimedGiftDays = store.getInt("claimedGiftDays");
}

// A folder that already ends in a slash gets a second one: "data/" gives "data//gameData.fun".
std::filesystem::path saveLoadSystem::saveFilePath(const std::filesystem::path& dataFolder) {
    // Joined as plain text, as the save file's location has always been formed.
    return dataFolder.string() + "/gameData.fun";
}

// The bytes are complete before the file is touched, so a snapshot that cannot be encoded leaves
// the old file as it was.
bool saveLoadSystem::writeSnapshot(const std::filesystem::path& file, const GameConfiguration& snapshot,
                                   std::string_view libraryName) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = snapshot.toSaveFile(libraryName);
    } catch (const std::invalid_argument& e) {
        // Only text that is not UTF-8 gets here (the layout itself is fixed).
        engine::log::error("cannot save {}: {}", file.string(), e.what());
        return false;
    }
    std::string error;
    if (!engine::BinaryFile::replace(file, bytes, error)) {
        engine::log::error("cannot save: {}", error);
        return false;
    }
    return true;
}

// Fails in two stages with different reasons: the file cannot be read within the limit of
// 1,048,576 bytes, or its bytes do not hold a snapshot.
std::optional<GameConfiguration> saveLoadSystem::readSnapshot(const std::filesystem::path& file) {
    const engine::BinaryFile::ReadResult read = engine::BinaryFile::read(file, maxSaveFileBytes);
    if (!read.bytes) {
        engine::log::error("cannot load the save file: {}", read.error);
        return std::nullopt;
    }
    std::string error;
    std::optional<GameConfiguration> snapshot = GameConfiguration::fromSaveFile(*read.bytes, error);
    // Only logs; the empty optional is then returned as it is.
    if (!snapshot) engine::log::error("cannot load the save file {}: {}", file.string(), error);
    return snapshot;
}

// Takes the snapshot before touching the disk, so a missing record or a short flag array is
// refused before any folder is created.
bool saveLoadSystem::saveGameData(const std::filesystem::path& dataFolder, const CoinsManager* coin,
                                  const SkinsGroundManager* skinGround, std::string_view libraryName) {
    // Declared outside the try block so that it outlives it; emplace then builds the snapshot
    // where the exception can be caught.
    std::optional<GameConfiguration> snapshot;
    try {
        snapshot.emplace(coin, skinGround);
    } catch (const std::invalid_argument& e) {
        engine::log::error("not saved: {}", e.what());
        return false;
    }
    // The data folder may not exist yet on a first start.
    std::string error;
    if (!engine::BinaryFile::createFolder(dataFolder, error)) {
        engine::log::error("not saved: {}", error);
        return false;
    }
    // writeSnapshot logs its own failures, so its result is passed on without another line.
    return writeSnapshot(saveFilePath(dataFolder), *snapshot, libraryName);
}

// The existence test comes first so that having no save yet gets a message of its own, apart from
// a file that cannot be read or decoded.
std::optional<GameConfiguration> saveLoadSystem::loadGameData(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = saveFilePath(dataFolder);
    if (!engine::BinaryFile::exists(file)) {
        engine::log::error("saved file not found");
        return std::nullopt;
    }
    return readSnapshot(file);
}
