// The worn skin at load: a "Skin" whose unlocked flag is not set falls back to an unlocked skin, once logged.
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/progress/WornSkin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WornCase {
    const char* name;
    int worn;
    int chosen;  // skinPrefValue of the record
    std::vector<int> unlocked;
    int wornAfter;
    bool logged;
    friend void PrintTo(const WornCase& c, std::ostream* os) { *os << c.name; }
};

class WornSkinTest : public ::testing::TestWithParam<WornCase> {};

TEST_P(WornSkinTest, ALockedWornSkinFallsBackToAnUnlockedOne) {
    const WornCase& c = GetParam();
    auto store = engine::Preferences::inMemory();
    store->setInt("Skin", c.worn);
    SkinsGroundManager skins;
    skins.skinPrefValue = c.chosen;
    for (const int i : c.unlocked) skins.UnlockedSkins[static_cast<std::size_t>(i)] = true;
    engine::LogCapture log;
    WornSkin::settle(*store, skins);
    EXPECT_EQ(store->getInt("Skin"), c.wornAfter);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.logged ? 1 : 0);
    if (c.logged) {
        EXPECT_EQ(skins.skinPrefValue, c.wornAfter) << "the list marks what is worn";
    } else {
        EXPECT_EQ(skins.skinPrefValue, c.chosen) << "left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, WornSkinTest,
    ::testing::Values(WornCase{"UnlockedStays", 4, 4, {4}, 4, false},
                      WornCase{"TheStartingSkinIsNeverAFault", 0, 0, {}, 0, false},
                      // The game ended between picking skin 1 and storing the records (the unlock was lost).
                      WornCase{"LockedFallsBackToTheStartingSkin", 1, 0, {0}, 0, true},
                      WornCase{"LockedFallsBackToTheChosenSkinWhenUnlocked", 7, 3, {0, 3}, 3, true},
                      WornCase{"LockedFallsBackToTheLowestUnlocked", 7, 9, {5, 11}, 5, true},
                      WornCase{"BeyondTheFlagsFallsBack", 14, 0, {}, 0, true},
                      WornCase{"NegativeFallsBack", -3, 2, {2}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
