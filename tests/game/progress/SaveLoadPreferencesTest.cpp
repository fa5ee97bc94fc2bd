// setData / getData: the 26 preferences keys of the progress records.
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/progress/saveLoadSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Checks that saveLoadSystem::setData and getData carry the progress records through an
// engine::Preferences store and back. Tests fill a CoinsManager and a SkinsGroundManager with
// distinct values, write or read them through a store in a temporary folder, and compare field by
// field. Fields that are not persisted are checked too: reading must leave them alone and writing
// must not create keys for them. The key list here holds 13 single values and the 14 flags check0
// to check13; a newly persisted field needs its key added here and its value in fill().
const char* const allKeys[] = {"coins",        "totalGames",       "totalKills", "playTime",   "bestScore",
                               "survivalTime", "currentLevelTime", "savedTime",  "daysPassed", "skinPrefValue",
                               "groundValue",  "oneTimeChecker",   "check0",     "check1",     "check2",
                               "check3",       "check4",           "check5",     "check6",     "check7",
                               "check8",       "check9",           "check10",    "check11",    "check12",
                               "check13",      "claimedGiftDays"};

class SaveLoadPreferences : public testing::Test {
protected:
    std::filesystem::path storeFile() const { return folder.path() / "preferences.db"; }

    // Declared before store because store's initializer calls storeFile(), which reads folder.
    // Members are destroyed in reverse order, so the store goes before its folder.
    progress_test::TempFolder folder;
    std::unique_ptr<engine::Preferences> store = std::make_unique<engine::Preferences>(storeFile());
};

// Records with a distinct value in every field, persisted or not.
void fill(CoinsManager& coins, SkinsGroundManager& skins) {
    // The whole numbers differ from one another, so two fields swapped between keys show up as a
    // wrong value and not as a lucky match.
    coins.persistantCoins = 1001;
    coins.gameOverCoins = 1002;
    coins.gameOverScore = 1003;
    coins.totalGamesPlayed = 1004;
    coins.totalKills = 1005;
    // The fractions used here (.25, .5, .75) are exact in binary floating point, which lets the
    // tests compare with EXPECT_EQ instead of a tolerance.
    coins.totalPlayTime = 1006.25f;
    coins.bestScore = 1007;
    coins.bestSurvivaltime = 1008.5f;
    coins.ScoreLevel = {1, 2};
    coins.SurvivaltimeLevel = {3.0f};
    coins.currentLevelScore = 1009;
    coins.currentLevelTime = 1010.75f;
    coins.oneTimeChecker = true;
    coins.savedTime = "2024-06-30T12:00:00+02:00";
    coins.daysPassed = 1011;
    // Bits 0, 1, 4 and 6 are set, 83 in decimal: a mixed pattern that a plain 0 or 1 could not
    // stand in for.
    coins.claimedGiftDays = 0b1010011;
    skins.skinPrefValue = 12;
    skins.groundValue = 3;
    skins.totalSkins = 15;
    skins.currentE = 9;
    // With 14 flags this sets 0, 3, 6, 9 and 12, so both values occur and the pattern is not the
    // same read backwards.
    for (std::size_t i = 0; i < skins.UnlockedSkins.size(); ++i) skins.UnlockedSkins[i] = i % 3 == 0;
}

TEST_F(SaveLoadPreferences, GetDataOnAnEmptyStoreGivesTheFirstStartValues) {
    CoinsManager coins;
    SkinsGroundManager skins;
    // Filled first so that a persisted field getData failed to touch would still hold its old
    // value and fail below.
    fill(coins, skins);
    saveLoadSystem::getData(*store, coins, skins);
    EXPECT_EQ(coins.persistantCoins, 0);
    EXPECT_EQ(coins.totalGamesPlayed, 0);
    EXPECT_EQ(coins.totalKills, 0);
    EXPECT_EQ(coins.totalPlayTime, 0.0f);
    EXPECT_EQ(coins.bestScore, 0);
    EXPECT_EQ(coins.bestSurvivaltime, 0.0f);
    EXPECT_EQ(coins.currentLevelTime, 0.0f);
    EXPECT_EQ(coins.savedTime, "");
    EXPECT_EQ(coins.daysPassed, 0);
    EXPECT_EQ(coins.claimedGiftDays, 0) << "a store from before the key: no day claimed yet";
    EXPECT_FALSE(coins.oneTimeChecker);
    EXPECT_EQ(skins.skinPrefValue, 0);
    EXPECT_EQ(skins.groundValue, 0);
    // Compares size as well as content: 14 flags, all false.
    EXPECT_EQ(skins.UnlockedSkins, std::vector<bool>(14, false));
    // The fields that are not persisted are left as they were.
    EXPECT_EQ(coins.gameOverCoins, 1002);
    EXPECT_EQ(coins.gameOverScore, 1003);
    EXPECT_EQ(coins.currentLevelScore, 1009);
    EXPECT_EQ(coins.ScoreLevel, (std::vector<int>{1, 2}));
    EXPECT_EQ(skins.totalSkins, 15);
    EXPECT_EQ(skins.currentE, 9);
}

TEST_F(SaveLoadPreferences, SetDataWritesEveryKey) {
    CoinsManager coins;
    SkinsGroundManager skins;
    // The records are written with their defaults, so this also shows that keys are stored for
    // zero, false and empty values rather than skipped.
    saveLoadSystem::setData(*store, coins, skins);
    for (const char* key : allKeys) EXPECT_TRUE(store->hasKey(key)) << key;
    for (const char* left : {"currentLevelScore", "gameOverCoins", "gameOverScore", "totalSkins", "currentE"}) {
        EXPECT_FALSE(store->hasKey(left)) << left;
    }
}

TEST_F(SaveLoadPreferences, SetThenGetGivesBackEveryPersistedField) {
    CoinsManager coins;
    SkinsGroundManager skins;
    fill(coins, skins);
    saveLoadSystem::setData(*store, coins, skins);
    // Fresh records, so that a matching value can only have come from the store.
    CoinsManager loaded;
    SkinsGroundManager loadedSkins;
    saveLoadSystem::getData(*store, loaded, loadedSkins);
    EXPECT_EQ(loaded.persistantCoins, 1001);
    EXPECT_EQ(loaded.totalGamesPlayed, 1004);
    EXPECT_EQ(loaded.totalKills, 1005);
    EXPECT_EQ(loaded.totalPlayTime, 1006.25f);
    EXPECT_EQ(loaded.bestScore, 1007);
    EXPECT_EQ(loaded.bestSurvivaltime, 1008.5f);
    EXPECT_EQ(loaded.currentLevelTime, 1010.75f);
    EXPECT_TRUE(loaded.oneTimeChecker);
    EXPECT_EQ(loaded.savedTime, "2024-06-30T12:00:00+02:00");
    EXPECT_EQ(loaded.daysPassed, 1011);
    EXPECT_EQ(loaded.claimedGiftDays, 0b1010011);
    EXPECT_EQ(loadedSkins.skinPrefValue, 12);
    EXPECT_EQ(loadedSkins.groundValue, 3);
    EXPECT_EQ(loadedSkins.UnlockedSkins, skins.UnlockedSkins);
    // Not persisted: a fresh record keeps its zero.
    EXPECT_EQ(loaded.currentLevelScore, 0);
    EXPECT_EQ(loaded.gameOverCoins, 0);
    EXPECT_TRUE(loaded.ScoreLevel.empty());
}

// Each flag on its own, so a key mixed up with another shows.
TEST_F(SaveLoadPreferences, EachUnlockedFlagTravelsUnderItsOwnKey) {
    // The store is shared by all rounds, so setData must also write 0 for a locked skin: in round
    // 3, check2 has to go back from 1 to 0 while check3 becomes 1.
    for (int flag = 0; flag < 14; ++flag) {
        CoinsManager coins;
        SkinsGroundManager skins;
        skins.UnlockedSkins[static_cast<std::size_t>(flag)] = true;
        saveLoadSystem::setData(*store, coins, skins);
        for (int key = 0; key < 14; ++key) {
            EXPECT_EQ(store->getInt("check" + std::to_string(key)), key == flag ? 1 : 0) << flag << " " << key;
        }
        SkinsGroundManager loaded;
        saveLoadSystem::getData(*store, coins, loaded);
        EXPECT_EQ(loaded.UnlockedSkins, skins.UnlockedSkins) << flag;
    }
}

TEST_F(SaveLoadPreferences, AnyNonZeroFlagValueReadsTrue) {
    struct Case {
        int stored;
        bool read;
    };
    for (const Case c : {Case{2, true}, Case{-1, true}, Case{1, true}, Case{0, false}}) {
        // Written straight to the store, since boolToInt yields just 0 or 1 and setData could not
        // produce 2 or -1.
        store->setInt("oneTimeChecker", c.stored);
        store->setInt("check6", c.stored);
        CoinsManager coins;
        SkinsGroundManager skins;
        saveLoadSystem::getData(*store, coins, skins);
        EXPECT_EQ(coins.oneTimeChecker, c.read) << c.stored;
        EXPECT_EQ(skins.UnlockedSkins[6], c.read) << c.stored;
    }
    EXPECT_TRUE(saveLoadSystem::intToBool(2));
    EXPECT_TRUE(saveLoadSystem::intToBool(-1));
    EXPECT_FALSE(saveLoadSystem::intToBool(0));
    EXPECT_EQ(saveLoadSystem::boolToInt(true), 1);
    EXPECT_EQ(saveLoadSystem::boolToInt(false), 0);
}

TEST_F(SaveLoadPreferences, StoredValuesSurviveReopeningTheStore) {
    CoinsManager coins;
    SkinsGroundManager skins;
    fill(coins, skins);
    saveLoadSystem::setData(*store, coins, skins);
    // Saved and then destroyed before the file is opened again, so the values read below come from
    // disk and not from the first object's memory.
    store->save();
    store.reset();
    // Const, which holds getData to reading: it has to work without changing the store.
    const engine::Preferences reopened(storeFile());
    CoinsManager loaded;
    SkinsGroundManager loadedSkins;
    saveLoadSystem::getData(reopened, loaded, loadedSkins);
    EXPECT_EQ(loaded.persistantCoins, 1001);
    EXPECT_EQ(loaded.savedTime, "2024-06-30T12:00:00+02:00");
    EXPECT_EQ(loaded.totalPlayTime, 1006.25f);
    EXPECT_EQ(loadedSkins.UnlockedSkins, skins.UnlockedSkins);
}

// A record whose flag array lost entries: what is there is written, the rest is reported, and reading gives the
// record its 14 flags back.
TEST_F(SaveLoadPreferences, ShortFlagArrayIsWrittenAsFarAsItGoesAndRestoredOnRead) {
    CoinsManager coins;
    SkinsGroundManager skins;
    // Replaces the array with 4 entries, so setData has values for check0 to check3 and none for
    // check4 to check13.
    skins.UnlockedSkins.assign(4, true);
    store->setInt("check9", 1);
    LogCapture log;
    saveLoadSystem::setData(*store, coins, skins);
    // One error for the whole short array, not one for each of the ten flags it lacks.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(store->getInt("check3"), 1);
    EXPECT_EQ(store->getInt("check9"), 1) << "keys past the array are left alone";
    saveLoadSystem::getData(*store, coins, skins);
    // ASSERT, because the indexing below would run past the end of a vector left at 4 entries.
    ASSERT_EQ(skins.UnlockedSkins.size(), 14u);
    EXPECT_TRUE(skins.UnlockedSkins[3]);
    // check4 was never stored, so it reads false, while check9 keeps the 1 put there before
    // setData.
    EXPECT_FALSE(skins.UnlockedSkins[4]);
    EXPECT_TRUE(skins.UnlockedSkins[9]);
}

}  // namespace
