/*
 * Exercises the skin list through the fixture's panel, with the record as the state shared by all
 * parts. Enabling the panel reads the unlock flags and the chosen skin from the record and sets
 * buttons, lock signs and indicators to match, so a test must change the record before it enables
 * the panel. Presses then go the other way: the list finds the skin from the name of the selected
 * control, or of its parent for a lock sign, and moves the indicator or opens the unlock panel.
 * Enabling also logs a line at error level, so tests that count errors start capturing afterwards
 * or allow for it.
 */
#include "SkinListFixture.h"
#include "tests/support/ExpectMisuse.h"

#include <algorithm>
#include <optional>

namespace {

using frontend_testing::SkinListTest;

bool contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

struct EnableCase {
    const char* name;
    std::vector<int> unlocked;
    int chosen;
    std::optional<int> shown;  // the indicator the list shows
};

TEST_F(SkinListTest, EnablingThePanelLocksAndUnlocksFromTheFlagsAndShowsTheChosenSkin) {
    const EnableCase cases[] = {
        {"first start: every flag false, skin 0 chosen", {}, 0, 0},
        {"skin 2 unlocked", {2}, 0, 0},
        {"several unlocked, one of them chosen", {0, 5, 13}, 5, 5},
        {"the computer snakes' skin 14 chosen: beyond the list", {1}, 14, std::nullopt},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are read on enabling, so the panel must be off while the record changes. In
        // the first round it is off already.
        disablePanel();
        record.UnlockedSkins.assign(SkinsGroundManager::lockableSkins, false);
        for (int i : c.unlocked) record.UnlockedSkins[static_cast<std::size_t>(i)] = true;
        record.skinPrefValue = c.chosen;
        engine::LogCapture log;

        enablePanel();

        for (int i = 0; i < kSkins; ++i) {
            const bool open = contains(c.unlocked, i);
            EXPECT_EQ(button(i).interactable(), open) << "skin " << i;
            EXPECT_EQ(lockSign(i).activeSelf(), !open) << "skin " << i;
        }
        // Skin 14 can be the chosen one without having an indicator in the list, and then none is
        // shown, not even that of skin 0.
        EXPECT_EQ(shownIndicators(), c.shown ? std::vector<int>{*c.shown} : std::vector<int>{});
        EXPECT_EQ(list->prefValueForHead, c.chosen);
        // The chosen number goes out at error level on a normal enable, so an error line here does
        // not mean that something failed.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, std::to_string(c.chosen)) << "the number alone";
    }
}

TEST_F(SkinListTest, AnEmptyIndicatorEntryLeavesThatButtonAsTheSceneMadeIt) {
    list->setOfIndicators[5].reset();
    // Skin 5 is set to the opposite of what a false flag would bring, so that any touch by the
    // list would show. Skin 6 gets the same button and lock sign but keeps its entry, which proves
    // that the locking did run.
    button(5).setInteractable(true);
    lockSign(5).setActive(false);
    indicator(5).setActive(true);
    button(6).setInteractable(true);
    lockSign(6).setActive(false);
    record.UnlockedSkins[5] = false;
    record.skinPrefValue = 5;

    enablePanel();

    EXPECT_TRUE(button(5).interactable());
    EXPECT_FALSE(lockSign(5).activeSelf());
    EXPECT_TRUE(indicator(5).activeSelf()) << "not hidden either";
    EXPECT_FALSE(button(6).interactable()) << "its neighbour is locked as usual";
    EXPECT_TRUE(lockSign(6).activeSelf());
}

TEST_F(SkinListTest, PressingAnUnlockedSkinChoosesItAndMovesTheIndicator) {
    record.UnlockedSkins[7] = true;
    enablePanel();

    // The press selects the button before clicking it. The skin's handler stores the choice, then
    // turnOffAll reads the selected name "7" and moves the indicator there.
    ASSERT_TRUE(press(skin(7)));

    EXPECT_EQ(engine.preferences().getInt("Skin"), 7);
    EXPECT_EQ(record.skinPrefValue, 7);
    EXPECT_EQ(shownIndicators(), std::vector<int>{7});
    EXPECT_EQ(list->prefValueForHead, 0) << "the choice as read on enable";
}

TEST_F(SkinListTest, ALockedSkinCannotBePressed) {
    enablePanel();

    EXPECT_FALSE(press(skin(7)));

    EXPECT_FALSE(engine.preferences().hasKey("Skin"));
    EXPECT_EQ(record.skinPrefValue, 0);
    EXPECT_EQ(shownIndicators(), std::vector<int>{0});
}

TEST_F(SkinListTest, EachEnableReappliesTheFlagsAndTheChoice) {
    record.UnlockedSkins[3] = true;
    enablePanel();
    ASSERT_TRUE(press(skin(3)));
    disablePanel();
    // Skin 3 is locked again while it remains the chosen one. Lock and choice are separate: below,
    // its button is locked but its indicator is still shown.
    record.UnlockedSkins[3] = false;
    record.UnlockedSkins[9] = true;

    enablePanel();

    EXPECT_FALSE(button(3).interactable());
    EXPECT_TRUE(lockSign(3).activeSelf());
    EXPECT_TRUE(button(9).interactable());
    EXPECT_FALSE(lockSign(9).activeSelf());
    EXPECT_EQ(list->prefValueForHead, 3);
    EXPECT_EQ(shownIndicators(), std::vector<int>{3});
}

TEST_F(SkinListTest, PressingALockSignHandsTheSkinToTheUnlockPanelAndOpensIt) {
    enablePanel();

    ASSERT_TRUE(press(lockSign(4)));

    // The lock sign is called "Lock", so the number comes from its parent, the skin button named
    // "4".
    EXPECT_EQ(record.currentE, 4);
    EXPECT_TRUE(record.temp == &lockSign(4));
    EXPECT_TRUE(unlockPanel().activeSelf());
    EXPECT_FALSE(engine.preferences().hasKey("Skin")) << "opening the offer does not choose the skin";
    EXPECT_EQ(shownIndicators(), std::vector<int>{0});
}

// A press from a control whose name (or whose parent's name) is not a skin of the list selects nothing.
TEST_F(SkinListTest, AControlNotNamedBySkinOfTheListSelectsNothing) {
    // "4 ", "+4" and "0x4" would pass a lenient number parser, "14" is one past the last skin, and
    // the long one does not fit a 32-bit int.
    const char* names[] = {"seven", "", "4 ", "+4", "0x4", "-1", "14", "99999999999"};
    record.UnlockedSkins.assign(SkinsGroundManager::lockableSkins, true);
    enablePanel();
    for (const char* name : names) {
        SCOPED_TRACE(std::string("named \"") + name + "\"");
        engine::GameObject& stray = engine.createObject(name, &panel->transform());
        engine::GameObject& strayLock = engine.createObject("Lock", &stray.transform());
        engine::LogCapture log;

        engine.ui().setSelected(&stray);
        list->turnOffAll();
        // The second way in: here the parent carries the bad name, as turnOnSelectedInteractable
        // looks there.
        engine.ui().setSelected(&strayLock);
        list->turnOnSelectedInteractable();

        EXPECT_EQ(shownIndicators(), std::vector<int>{0}) << "the indicator stays where it was";
        EXPECT_EQ(record.currentE, 0);
        EXPECT_FALSE(record.temp);
        EXPECT_FALSE(unlockPanel().activeSelf());
        // One error for each of the two calls.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    }
}

TEST_F(SkinListTest, ASkinWithAnEmptyEntryOrNothingPressedSelectsNothing) {
    record.UnlockedSkins.assign(SkinsGroundManager::lockableSkins, true);
    enablePanel();
    // Emptied after enabling, so skin 5 was set up normally and only the later lookup meets the
    // gap.
    list->setOfIndicators[5].reset();
    engine::LogCapture log;

    engine.ui().setSelected(&skin(5));
    list->turnOffAll();
    engine.ui().setSelected(nullptr);
    list->turnOffAll();
    list->turnOnSelectedInteractable();

    EXPECT_EQ(shownIndicators(), std::vector<int>{0});
    EXPECT_FALSE(unlockPanel().activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
}

TEST_F(SkinListTest, AListLeftWithoutItsMenuIsTheBuildersMistake) {
    list->mainMenuGUI.reset();
    // Enabling does not need the menu; the link is first used when a skin is handed to the unlock
    // panel.
    enablePanel();
    engine.ui().setSelected(&lockSign(4));
    EXPECT_LINK_MISUSE(list->turnOnSelectedInteractable());
    EXPECT_FALSE(unlockPanel().activeSelf());
}

struct FreeUnlockCase {
    const char* name;
    int currentE;
    bool withLockSign;
    bool unlocks;
};

// The list's own free unlock: its designer-set temp and currentE, no coins.
TEST_F(SkinListTest, ButtonClickClosesThePanelAndUnlocksTheListsOwnSkinForFree) {
    // With skin 6 and no lock sign the flag is set, but there is no button to free, so one error
    // is logged. Skins 14 and -1 have no flag: nothing is unlocked even though a lock sign is
    // given, again with one error.
    const FreeUnlockCase cases[] = {
        {"skin 6 with its lock sign", 6, true, true},
        {"skin 6 without a lock sign: flagged all the same", 6, false, true},
        {"skin 14 has no flag", 14, true, false},
        {"a negative skin", -1, true, false},
    };
    enablePanel();
    for (const FreeUnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        record.UnlockedSkins.assign(SkinsGroundManager::lockableSkins, false);
        // Turning the panel off and on applies the cleared flags, which locks button 6 again after
        // a case that freed it.
        disablePanel();
        enablePanel();
        unlockPanel().setActive(true);
        list->currentE = c.currentE;
        list->temp = c.withLockSign ? lockSign(6).ref() : engine::Ref<engine::GameObject>();
        engine::LogCapture log;

        list->buttonClick();

        EXPECT_FALSE(unlockPanel().activeSelf());
        // Exactly one flag may be set; the check further down makes sure that it is the right one.
        const bool flagged = std::count(record.UnlockedSkins.begin(), record.UnlockedSkins.end(), true) == 1;
        EXPECT_EQ(flagged, c.unlocks);
        EXPECT_EQ(record.UnlockedSkins.size(), static_cast<std::size_t>(SkinsGroundManager::lockableSkins));
        if (c.unlocks) {
            EXPECT_TRUE(record.UnlockedSkins[static_cast<std::size_t>(c.currentE)]);
        }
        const bool buttonFreed = c.unlocks && c.withLockSign;
        EXPECT_EQ(button(6).interactable(), buttonFreed);
        EXPECT_EQ(lockSign(6).activeSelf(), !buttonFreed);
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.unlocks && c.withLockSign ? 0 : 1);
        EXPECT_EQ(record.skinPrefValue, 0) << "an unlock does not choose the skin";
    }
}

TEST_F(SkinListTest, AFreeUnlockLastsThroughTheNextEnable) {
    enablePanel();
    list->currentE = 6;
    list->temp = lockSign(6).ref();
    list->unlockingSkin();
    disablePanel();

    // Enabling sets the buttons from the record again, so the unlock lasts only because it was
    // written there and not just to the button.
    enablePanel();

    EXPECT_TRUE(button(6).interactable());
    EXPECT_FALSE(lockSign(6).activeSelf());
}

}  // namespace
