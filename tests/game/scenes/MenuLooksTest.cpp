// What the real menu shows: a different icon for each of its screens and for each line of the profile, the
// player's corner without the machine's name, and the unlock panel's picture of the skin on offer.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/art/SkinPalette.h"
#include "game/art/SpriteArt.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/SkinPreview.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/FirstStart.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Each test starts in the menu of the game's real scenes, reached from scene 0. The constructor
// checks with EXPECT because an ASSERT cannot return from a constructor; a failed start therefore
// still runs the test body, where the null checks have to catch it.
class RealMenu : public ::testing::Test {
protected:
    RealMenu() {
        engine = std::make_unique<testing_support::TestEngine>();
        engine->deployment().localAds.offline = true;
        // Blank pictures under the art's names: the screens pick their pictures by name, and making the art
        // itself would only slow the test.
        for (const std::string& name : SpriteArt::names()) engine->sprites().add(name, 4, 4);
        // The blank sprites must be in place by now: the scenes look pictures up by name when they
        // are built, and the switch to scene 0 below starts building.
        GameScenes::registerAll(*engine, assets);
        engine->scenes().switchTo(0);
        EXPECT_TRUE(testing_support::reachMenuPastTheCalendar(*engine));
    }
    void seconds(double s) {
        // Counts sixty steps to the second. The added 0.5 rounds to the nearest step, so a product
        // that lands just under a whole number loses none: 0.5 s gives 30.5, cut to 30.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine->step();
    }
    // A failed ASSERT here leaves only this helper and the test goes on, so the checks after a
    // press must stand on their own. The half second lets what the button opened settle.
    void press(const char* name) {
        engine::GameObject* o = engine->find(name);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->click()) << name;
        seconds(0.5);
    }
    // The icon on each child of the named object, by the child's name.
    std::map<std::string, std::string> iconsUnder(const char* name) {
        std::map<std::string, std::string> icons;
        engine::GameObject* parent = engine->find(name);
        // An empty map, not a failure, for a missing parent; the expected count in
        // expectAllDifferent then reports it.
        if (!parent) return icons;
        for (int i = 0; i < parent->transform().childCount(); ++i) {
            engine::Transform& child = parent->transform().child(i);
            for (int k = 0; k < child.childCount(); ++k) {
                engine::GameObject& c = child.child(k).gameObject();
                const auto* image = c.getComponent<engine::Image>();
                // A child without a set picture gets no entry, and two children of one name share
                // an entry. Either way the map comes out smaller than expected.
                if (c.name() == "Icon" && image && image->sprite)
                    icons[child.gameObject().name()] = image->sprite->name;
            }
        }
        return icons;
    }

    // Declared before the engine, so destroyed after it: the registered scenes work with these
    // assets.
    DataAssets assets;
    std::unique_ptr<testing_support::TestEngine> engine;
};

// Turns the map round, from icon to the first control that shows it. With A and B both showing x,
// A is entered, B's emplace is refused and the message names B and A.
void expectAllDifferent(const std::map<std::string, std::string>& icons, std::size_t expected, const char* where) {
    EXPECT_EQ(icons.size(), expected) << where;
    std::map<std::string, std::string> owner;
    for (const auto& [control, icon] : icons) {
        const auto [it, fresh] = owner.emplace(icon, control);
        EXPECT_TRUE(fresh) << where << ": " << control << " and " << it->second << " both show " << icon;
    }
}

TEST_F(RealMenu, EachScreenButtonOfTheMenuAndEachLineOfTheProfileHasAnIconOfItsOwn) {
    // The exact count matters as much as the difference: a button that lost its icon would
    // otherwise drop out unnoticed.
    expectAllDifferent(iconsUnder("ScreenButtons"), 8, "the menu's screen buttons");
    press("ProfileButton");
    expectAllDifferent(iconsUnder("Profile"), 5, "the profile's lines");
}

TEST_F(RealMenu, TheMenusCornerShowsNoHostNameWhileTheSettingsStillNameTheDevice) {
    const MainMenuGUI* menu = engine->world().findObjectOfType<MainMenuGUI>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->deviceName);
    const std::string device = engine->platform().deviceName();
    EXPECT_EQ(menu->deviceName->text, device) << "the label is filled as before";
    // Asks about the whole chain of parents, so it holds whether the label or something above it
    // is switched off.
    EXPECT_FALSE(menu->deviceName->gameObject().activeInHierarchy()) << "but never drawn on the menu";
    EXPECT_EQ(menu->deviceNameSettings->text, device);
}

TEST_F(RealMenu, TheUnlockPanelPicturesTheSkinWhoseLockWasPressed) {
    press("SkinsButton");
    // Two skins in one run: the second round fails if the panel keeps the first skin it was given.
    for (const int skin : {5, 9}) {
        // A card's object is named by its skin's number alone, so skin 5 is found as "5".
        engine::GameObject* card = engine->find(std::to_string(skin));
        ASSERT_NE(card, nullptr);
        engine::GameObject* lock = nullptr;
        for (int k = 0; k < card->transform().childCount(); ++k) {
            if (card->transform().child(k).gameObject().name() == "Lock")
                lock = &card->transform().child(k).gameObject();
        }
        ASSERT_NE(lock, nullptr) << "skin " << skin << " starts locked";
        ASSERT_TRUE(engine->ui().pressButton(*lock)) << "as the pointer presses it: the lock reads the selection";
        seconds(0.2);
        const SkinPreview* preview = engine->world().findObjectOfType<SkinPreview>();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->gameObject().activeInHierarchy()) << "the unlock panel is open";
        EXPECT_EQ(preview->shownSkin(), skin);
        // These stay empty when a link or sprite is unset, so the comparisons below fail with a
        // readable message instead of following a null.
        std::string head, name;
        if (preview->head && preview->head->sprite) head = preview->head->sprite->name;
        if (preview->name) name = preview->name->text;
        EXPECT_EQ(head, "head" + std::to_string(skin));
        EXPECT_EQ(name, SkinPalette::skin(skin).name);
        // Closes the panel so that the next skin's lock is pressed from the same state as the
        // first.
        press("UnlockClose");
    }
}

}  // namespace
