/*
 * Shows which skins can be pressed and which one is chosen, from the flags and the chosen index
 * kept in the SkinsGroundManager record. Enabling the panel sets the buttons from the flags first,
 * then the indicators. A press is read from the UI's current selection, whose name gives the skin
 * index. Pressing a lock sign passes that sign and its skin to the record and opens the unlock
 * panel, while buttonClick works from this component's own pair of fields. Buttons are reached
 * through their indicator's parent, so locking and unlocking the list skips a skin with an empty
 * entry.
 */
#include "game/frontend/scrollerSkinSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/IndexName.h"
#include "game/frontend/MainMenuGUI.h"

#include <cstddef>

namespace {
// The lock sign is the skin button's second child (the first is usually the indicator).
constexpr int kLockSignChild = 1;
}  // namespace

void scrollerSkinSelection::onEnable() {
    if (static_cast<int>(setOfIndicators.size()) > maxIndicators) {
        engine::log::error("scrollerSkinSelection on {}: {} indicators, only {} skins can be unlocked",
                           gameObject().name(), setOfIndicators.size(), maxIndicators);
    }
    interactabilityOffAll();
    prefValueForHead = skinGroundvalue->skinPrefValue;
    for (int i = 0; i < static_cast<int>(setOfIndicators.size()); ++i) {
        if (engine::GameObject* shown = indicator(i)) shown->setActive(false);
    }
    // A chosen skin beyond the list (such as the computer snakes' skin 14) shows no indicator.
    if (engine::GameObject* chosen = indicator(prefValueForHead)) chosen->setActive(true);
    engine::log::error("{}", prefValueForHead);
}

void scrollerSkinSelection::turnOffAll() {
    // A press that names no skin of the list changes nothing, not even the indicator shown.
    if (!pressedIndex()) return;
    for (int i = 0; i < static_cast<int>(setOfIndicators.size()); ++i) {
        if (engine::GameObject* shown = indicator(i)) shown->setActive(false);
    }
    // turnOnCurrent reads the selection again; it must run after the loop, which would otherwise
    // hide the indicator it shows.
    turnOnCurrent();
}

void scrollerSkinSelection::turnOnCurrent() {
    const std::optional<int> index = pressedIndex();
    if (!index) return;
    // pressedIndex returns only indices whose indicator exists, so this needs no null check.
    indicator(*index)->setActive(true);
}

// Two passes: the buttons are first locked, then interactablitiyOnCurrent reopens those whose flag
// is true. With flags {true, false}, skin 0 ends pressable without its lock sign and skin 1 stays
// unpressable with it. The order matters, as the second pass locks nothing.
void scrollerSkinSelection::interactabilityOffAll() {
    for (int i = 0; i < static_cast<int>(setOfIndicators.size()); ++i) {
        if (indicator(i)) onOffInteractibility(i, false, true);
    }
    interactablitiyOnCurrent();
}

void scrollerSkinSelection::interactablitiyOnCurrent() {
    for (int i = 0; i < static_cast<int>(setOfIndicators.size()); ++i) {
        if (indicator(i) && unlocked(i)) onOffInteractibility(i, true, false);
    }
}

// The lock sign and the button are handled separately: when the button has no second child, the
// error is logged and its interactable state is still set.
void scrollerSkinSelection::onOffInteractibility(int i, bool inter, bool lockSign) {
    engine::GameObject* shown = indicator(i);
    if (!shown) {
        engine::log::error("scrollerSkinSelection on {}: skin {} has no indicator", gameObject().name(), i);
        return;
    }
    engine::Transform* skinButton = shown->transform().parent();
    if (!skinButton) {
        engine::log::error("scrollerSkinSelection on {}: the indicator of skin {} is not on a skin button",
                           gameObject().name(), i);
        return;
    }
    if (skinButton->childCount() > kLockSignChild) {
        skinButton->child(kLockSignChild).gameObject().setActive(lockSign);
    } else {
        engine::log::error("scrollerSkinSelection on {}: skin button {} has no lock sign", gameObject().name(),
                           skinButton->gameObject().name());
    }
    if (auto* button = skinButton->gameObject().getComponent<engine::Button>()) {
        button->setInteractable(inter);
    } else {
        engine::log::error("scrollerSkinSelection on {}: skin button {} has no button", gameObject().name(),
                           skinButton->gameObject().name());
    }
}

void scrollerSkinSelection::turnOnSelectedInteractable() {
    engine::GameObject* lockSign = engine().ui().currentSelected();
    if (!lockSign) {
        engine::log::error("scrollerSkinSelection on {}: no lock sign pressed", gameObject().name());
        return;
    }
    // The pressed object here is the lock sign itself, so the skin index comes from the name of
    // its parent, the skin button.
    engine::Transform* skinButton = lockSign->transform().parent();
    const std::optional<int> index = skinButton ? IndexName::parse(skinButton->gameObject().name()) : std::nullopt;
    // The unlock writes the flag of this index: only a skin that has one can be offered.
    if (!index || *index < 0 || *index >= SkinsGroundManager::lockableSkins) {
        engine::log::error("scrollerSkinSelection on {}: lock sign {} is not under a button named by a lockable skin",
                           gameObject().name(), lockSign->name());
        return;
    }
    // Both values are in the record before the panel becomes active, so whatever runs on its
    // activation finds the skin on offer.
    skinGroundvalue->temp = lockSign->ref();
    skinGroundvalue->currentE = *index;
    if (engine::GameObject* panel = unlockPanel()) panel->setActive(true);
}

void scrollerSkinSelection::buttonClick() {
    if (engine::GameObject* panel = unlockPanel()) panel->setActive(false);
    unlockingSkin();
}

// Works on this component's own temp and currentE, not on the record's fields of the same names. A
// bad index stops it before anything changes; a missing lock sign or button does not, and the flag
// is still set.
void scrollerSkinSelection::unlockingSkin() {
    if (currentE < 0 || currentE >= static_cast<int>(skinGroundvalue->UnlockedSkins.size())) {
        engine::log::error("scrollerSkinSelection on {}: skin {} cannot be unlocked (no such flag)",
                           gameObject().name(), currentE);
        return;
    }
    if (temp) {
        engine::Transform* skinButton = temp->transform().parent();
        engine::Button* button = skinButton ? skinButton->gameObject().getComponent<engine::Button>() : nullptr;
        if (button) {
            button->setInteractable(true);
        } else {
            engine::log::error("scrollerSkinSelection on {}: lock sign {} is not on a skin button", gameObject().name(),
                               temp->name());
        }
        temp->setActive(false);
    } else {
        engine::log::error("scrollerSkinSelection on {}: no lock sign for skin {}; it is unlocked all the same",
                           gameObject().name(), currentE);
    }
    skinGroundvalue->UnlockedSkins[static_cast<std::size_t>(currentE)] = true;
}

// An index out of range and an empty entry both give nullptr, so callers can pass a raw index such
// as the chosen skin.
engine::GameObject* scrollerSkinSelection::indicator(int i) const {
    if (i < 0 || i >= static_cast<int>(setOfIndicators.size())) return nullptr;
    const engine::Ref<engine::GameObject>& entry = setOfIndicators[static_cast<std::size_t>(i)];
    return entry ? entry.get() : nullptr;
}

// A skin past the end of the flags counts as locked: with 14 flags, index 14 gives false instead
// of reading outside.
bool scrollerSkinSelection::unlocked(int i) const {
    const std::vector<bool>& flags = skinGroundvalue->UnlockedSkins;
    return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)];
}

std::optional<int> scrollerSkinSelection::pressedIndex() const {
    engine::GameObject* pressed = engine().ui().currentSelected();
    if (!pressed) {
        engine::log::error("scrollerSkinSelection on {}: no skin button pressed", gameObject().name());
        return std::nullopt;
    }
    const std::optional<int> index = IndexName::parse(pressed->name());
    if (!index || !indicator(*index)) {
        engine::log::error("scrollerSkinSelection on {}: pressed control {} names no skin of the list",
                           gameObject().name(), pressed->name());
        return std::nullopt;
    }
    return index;
}

engine::GameObject* scrollerSkinSelection::unlockPanel() const {
    // The menu lists its skinUnlocker among its own links.
    return mainMenuGUI->getComponent<MainMenuGUI>()->skinUnlocker.get();
}

void scrollerSkinSelection::expectLinks(engine::LinkList& links) const {
    links.expect("skinGroundvalue", skinGroundvalue);
    // unlockPanel uses the component without a check, so the link handed over is the component
    // itself, null when the object is empty or lacks it.
    links.expect("mainMenuGUI", mainMenuGUI ? mainMenuGUI->getComponent<MainMenuGUI>() : nullptr);
}
