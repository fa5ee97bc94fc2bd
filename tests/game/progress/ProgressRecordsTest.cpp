// The two progress records as constructed, and the snapshot built from them.
#include "game/progress/CoinsManager.h"
#include "game/progress/GameConfiguration.h"
#include "game/progress/SkinsGroundManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Pins the state a first start begins from. Later snapshot tests lean on it, because they set a
// few fields and expect the others to stay at zero. Comparing whole vectors checks the number of
// flags as well as their values.
TEST(ProgressRecords, FreshRecordsHoldZeroValuesAndFourteenLockedSkins) {
    const CoinsManager coins;
    EXPECT_EQ(coins.persistantCoins, 0);
    EXPECT_TRUE(coins.ScoreLevel.empty());
    EXPECT_TRUE(coins.SurvivaltimeLevel.empty());
    EXPECT_FALSE(coins.oneTimeChecker);
    EXPECT_TRUE(coins.savedTime.empty());

    const SkinsGroundManager skins;
    EXPECT_EQ(skins.UnlockedSkins, std::vector<bool>(14, false));
    EXPECT_EQ(skins.skinPrefValue, 0);
    EXPECT_EQ(skins.groundValue, 0);
    EXPECT_FALSE(skins.temp);
}

TEST(ProgressRecords, SkinAndGroundAccessorsArePlainFields) {
    SkinsGroundManager skins;
    // Neither value is a usable index into the fourteen flags: -3 is below the range and 99 beyond
    // it. Both must come back unchanged, which shows that the setters neither clamp nor refuse.
    skins.setSkinPrefValue(-3);
    skins.setGroundValue(99);
    EXPECT_EQ(skins.skinPrefValue, -3);
    EXPECT_EQ(skins.getSkinPrefValue(), -3);
    EXPECT_EQ(skins.getGroundValue(), 99);
}

TEST(GameConfigurationSnapshot, FreshRecordsGiveAllChecksZero) {
    const CoinsManager coins;
    const SkinsGroundManager skins;
    const GameConfiguration snapshot(&coins, &skins);
    // Walks the field table and reads each member through its pointer, so an integer field added
    // to the table is covered without a change here. Real and text fields are passed over, as
    // their pointers are of other types.
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) {
        if (field.kind == GameConfiguration::FieldKind::Int) {
            EXPECT_EQ(snapshot.*field.integer, 0) << field.name;
        }
    }
}

TEST(GameConfigurationSnapshot, FlagsBecomeOneAndZero) {
    CoinsManager coins;
    coins.oneTimeChecker = true;
    SkinsGroundManager skins;
    // One flag from the middle and the last one, so that a shift by one or a loop that stops early
    // would show.
    skins.UnlockedSkins[3] = true;
    skins.UnlockedSkins[13] = true;
    const GameConfiguration snapshot(&coins, &skins);
    EXPECT_EQ(snapshot.oneTimeChecker, 1);
    const int expected[14] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // The members are named one by one rather than taken from the field table, so a mistake in the
    // table cannot hide a flag that landed in the wrong check.
    const int actual[14] = {snapshot.check0,  snapshot.check1,  snapshot.check2,  snapshot.check3, snapshot.check4,
                            snapshot.check5,  snapshot.check6,  snapshot.check7,  snapshot.check8, snapshot.check9,
                            snapshot.check10, snapshot.check11, snapshot.check12, snapshot.check13};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(actual[i], expected[i]) << "check" << i;
}

// Each persisted field lands in its own member; the fields that are not persisted stay out.
TEST(GameConfigurationSnapshot, CopiesEveryPersistedFieldAndNothingElse) {
    // Every value is different, so two swapped members cannot cancel out. The numbers from 901 to
    // 905 go into fields the snapshot leaves out and must turn up nowhere. The fractions (14.5,
    // 16.25, 18.75) are exact in binary, so comparing them with equality is sound.
    CoinsManager coins;
    coins.persistantCoins = 11;
    coins.gameOverCoins = 901;
    coins.gameOverScore = 902;
    coins.totalGamesPlayed = 12;
    coins.totalKills = 13;
    coins.totalPlayTime = 14.5f;
    coins.bestScore = 15;
    coins.bestSurvivaltime = 16.25f;
    coins.ScoreLevel = {903};
    coins.currentLevelScore = 17;
    coins.currentLevelTime = 18.75f;
    coins.savedTime = "2024-05-06T07:08:09+02:00";
    coins.daysPassed = 19;
    SkinsGroundManager skins;
    skins.skinPrefValue = 20;
    skins.groundValue = 21;
    skins.totalSkins = 904;
    skins.currentE = 905;

    const GameConfiguration snapshot(&coins, &skins);
    // Starts from the defaults and sets just the copied fields. The checks and oneTimeChecker are
    // left alone, so the comparison also proves that they stayed at their defaults.
    GameConfiguration expected;
    expected.persistantCoins = 11;
    expected.totalGamesPlayed = 12;
    expected.totalKills = 13;
    expected.totalPlayTime = 14.5f;
    expected.bestScore = 15;
    expected.bestSurvivaltime = 16.25f;
    expected.currentLevelScore = 17;
    expected.currentLevelTime = 18.75f;
    expected.savedTime = "2024-05-06T07:08:09+02:00";
    expected.daysPassed = 19;
    expected.skinPrefValue = 20;
    expected.groundValue = 21;
    EXPECT_EQ(snapshot, expected);
}

TEST(GameConfigurationSnapshot, IsNotBuiltWithoutBothRecordsAndFourteenFlags) {
    const CoinsManager coins;
    const SkinsGroundManager skins;
    SkinsGroundManager shortSkins;
    // Thirteen flags are indices 0 to 12, one too few for check13.
    shortSkins.UnlockedSkins.resize(13);
    SkinsGroundManager longSkins;
    // Resizing fills only the new places, 14 to 19, with true; the first fourteen stay false. Flag
    // 13 is therefore set by hand, and check13 can be 1 only if that very flag was read.
    longSkins.UnlockedSkins.resize(20, true);
    longSkins.UnlockedSkins[13] = true;
    EXPECT_THROW(GameConfiguration(nullptr, &skins), std::invalid_argument);
    EXPECT_THROW(GameConfiguration(&coins, nullptr), std::invalid_argument);
    EXPECT_THROW(GameConfiguration(&coins, &shortSkins), std::invalid_argument);
    // More than 14 flags is fine: the snapshot covers 0 to 13.
    EXPECT_EQ(GameConfiguration(&coins, &longSkins).check13, 1);
}

// Twelve plain fields, fourteen checks and oneTimeChecker make 27. The order matters as well as
// the names: the save file tests find totalPlayTime at index 3 and savedTime at index 8 of the
// class layout. A renamed member would no longer match files already saved, since loading pairs
// members by name.
TEST(GameConfigurationSnapshot, FieldTableListsTheTwentySevenMembersInOrder) {
    std::vector<std::string> names;
    for (const GameConfiguration::Field& field : GameConfiguration::fields()) names.emplace_back(field.name);
    const std::vector<std::string> expected = {"persistantCoins",
                                               "totalGamesPlayed",
                                               "totalKills",
                                               "totalPlayTime",
                                               "bestScore",
                                               "bestSurvivaltime",
                                               "currentLevelScore",
                                               "currentLevelTime",
                                               "savedTime",
                                               "daysPassed",
                                               "skinPrefValue",
                                               "groundValue",
                                               "check0",
                                               "check1",
                                               "check2",
                                               "check3",
                                               "check4",
                                               "check5",
                                               "check6",
                                               "check7",
                                               "check8",
                                               "check9",
                                               "check10",
                                               "check11",
                                               "check12",
                                               "check13",
                                               "oneTimeChecker"};
    EXPECT_EQ(names, expected);
}

}  // namespace
