#pragma once
// The skin panel of the menu as scene data lays it out, in a fresh headless engine: fourteen skin buttons named
// "0".."13", each with a button (pressing it calls its Item handler and the list's turnOffAll), its indicator as
// child 0 and its lock sign (a button calling turnOnSelectedInteractable) as child 1; the skin list and the Item
// on the panel; the menu's MainMenuGUI on an object of its own, with the unlock panel closed. The panel starts
// inactive so that each test fills the record first and then enables it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/Item.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/scrollerSkinSelection.h"
#include "game/progress/SkinsGroundManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend_testing {

using Item = Vellamor::Sandbox::Item;

// The fifteen handlers, by skin index.
inline void (*const kSkinHandlers[])(Item&) = {
    [](Item& item) { item.skin0(); },  [](Item& item) { item.skin1(); },  [](Item& item) { item.skin2(); },
    [](Item& item) { item.skin3(); },  [](Item& item) { item.skin4(); },  [](Item& item) { item.skin5(); },
    [](Item& item) { item.skin6(); },  [](Item& item) { item.skin7(); },  [](Item& item) { item.skin8(); },
    [](Item& item) { item.skin9(); },  [](Item& item) { item.skin10(); }, [](Item& item) { item.skin11(); },
    [](Item& item) { item.skin12(); }, [](Item& item) { item.skin13(); }, [](Item& item) { item.skin14(); },
};

class SkinListTest : public testing::Test {
protected:
    static constexpr int kSkins = scrollerSkinSelection::maxIndicators;

    SkinListTest() {
        engine::log::setStderrEnabled(false);
        // Only the menu's unlock panel is under test here: the menu's own hooks (which need the whole Home scene
        // linked) never run on its inactive object.
        engine::GameObject& menuObject = engine.createObject("MainMenuGUI");
        menuObject.setActive(false);
        menu = &menuObject.addComponent<MainMenuGUI>();
        engine::GameObject& unlocker = engine.createObject("Skin Unlocker");
        unlocker.setActive(false);
        menu->skinUnlocker = unlocker.ref();

        panel = &engine.createObject("Skins Panel");
        panel->setActive(false);
        list = &panel->addComponent<scrollerSkinSelection>();
        item = &panel->addComponent<Item>();
        list->skinGroundvalue = &record;
        list->mainMenuGUI = menuObject.ref();
        item->skingGroundManage = &record;
        for (int i = 0; i < kSkins; ++i) {
            engine::GameObject& skin = engine.createObject(std::to_string(i), &panel->transform());
            auto& button = skin.addComponent<engine::Button>();
            button.onClick.addListener([this, handler = kSkinHandlers[i]] {
                handler(*item);
                list->turnOffAll();
            });
            engine::GameObject& indicator = engine.createObject("Indicator", &skin.transform());
            engine::GameObject& lock = engine.createObject("Lock", &skin.transform());
            lock.addComponent<engine::Button>().onClick.addListener([this] { list->turnOnSelectedInteractable(); });
            list->setOfIndicators.push_back(indicator.ref());
            skins.push_back(&skin);
        }
    }
    ~SkinListTest() override {
        // The record outlives the engine; what it still points at must go with the engine.
        record.temp.reset();
        engine::log::setStderrEnabled(true);
    }

    void enablePanel() { panel->setActive(true); }
    void disablePanel() { panel->setActive(false); }

    engine::GameObject& skin(int i) { return *skins[static_cast<std::size_t>(i)]; }
    engine::Button& button(int i) { return *skin(i).getComponent<engine::Button>(); }
    engine::GameObject& indicator(int i) { return skin(i).transform().child(0).gameObject(); }
    engine::GameObject& lockSign(int i) { return skin(i).transform().child(1).gameObject(); }
    engine::GameObject& unlockPanel() { return *menu->skinUnlocker; }

    // A press as the UI system makes it: the control becomes the selected one, then it is clicked (which does
    // nothing when it is not interactable). Returns whether the click went through.
    bool press(engine::GameObject& control) {
        engine.ui().setSelected(&control);
        return control.getComponent<engine::Button>()->click();
    }

    // The skins whose indicators are shown.
    std::vector<int> shownIndicators() {
        std::vector<int> shown;
        for (int i = 0; i < kSkins; ++i) {
            if (indicator(i).activeSelf()) shown.push_back(i);
        }
        return shown;
    }

    SkinsGroundManager record;  // before the engine: its objects point into it
    testing_support::TestEngine engine;
    MainMenuGUI* menu = nullptr;
    engine::GameObject* panel = nullptr;
    scrollerSkinSelection* list = nullptr;
    Item* item = nullptr;
    std::vector<engine::GameObject*> skins;
};

}  // namespace frontend_testing
