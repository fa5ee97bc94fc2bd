#pragma once
// The skin list of the menu's skin panel. Each skin button is named by its skin's index; its children are the
// indicator (shown while that skin is the chosen one) and, as child number 1, the lock sign (shown while the skin
// is locked; pressing it opens the unlock panel). Each time the panel is enabled the list locks and unlocks the
// buttons from the unlocked flags and shows the chosen skin's indicator; pressing a skin button moves the
// indicator there (the skin itself is chosen by the button's Item handler).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progress/SkinsGroundManager.h"

#include <optional>
#include <vector>

class scrollerSkinSelection : public engine::Behaviour {
public:
    // One indicator per unlocked flag: the list offers skins 0 to 13. Skin 14 is worn by the computer-driven
    // snakes and has no flag, so it is not on the list (its handler Item::skin14 still exists).
    static constexpr int maxIndicators = SkinsGroundManager::lockableSkins;

    // The indicator of skin i at entry i; an empty entry is skipped by every step (that button stays as the scene
    // data made it).
    std::vector<engine::Ref<engine::GameObject>> setOfIndicators;
    SkinsGroundManager* skinGroundvalue = nullptr;
    // The object holding the menu's MainMenuGUI, whose skinUnlocker is the unlock panel.
    engine::Ref<engine::GameObject> mainMenuGUI;
    // The chosen skin as read on enable.
    int prefValueForHead = 0;
    // Designer-set: the lock sign and skin that buttonClick unlocks (nothing here sets them).
    engine::Ref<engine::GameObject> temp;
    int currentE = 0;

    void onEnable() override;

    // A skin button: hides every indicator, then shows the pressed one's.
    void turnOffAll();
    void turnOnCurrent();
    // Locks every skin, then unlocks the unlocked ones.
    void interactabilityOffAll();
    void interactablitiyOnCurrent();
    // The button of skin i pressable or not, its lock sign shown or not.
    void onOffInteractibility(int i, bool inter, bool lockSign);
    // A lock sign: hands the skin and its lock sign to the unlock panel and opens it.
    void turnOnSelectedInteractable();
    // Closes the unlock panel and unlocks skin currentE (lock sign temp) for free.
    void buttonClick();
    void unlockingSkin();

    // The skin record and the menu object (with its MainMenuGUI); the indicator entries may be empty.
    void expectLinks(engine::LinkList& links) const override;

private:
    // Entry i of setOfIndicators, or nullptr when there is none or it is empty.
    engine::GameObject* indicator(int i) const;
    bool unlocked(int i) const;
    // The pressed skin button's index, when its name is one and that skin has an indicator; an error line
    // otherwise.
    std::optional<int> pressedIndex() const;
    engine::GameObject* unlockPanel() const;
};
