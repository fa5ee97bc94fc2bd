/*
 * Keeps the indicator shown in step with the record's groundValue. start shows the stored choice;
 * turnOffAll handles a press by checking the pressed control, hiding the indicators and calling
 * turnOnCurrent, which shows the new one and stores its index. Both learn the index from
 * pressedIndex, which parses the name of the control the UI has selected.
 */
#include "game/frontend/scrollerGroundSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/IndexName.h"
#include "game/progress/SkinsGroundManager.h"

#include <cstddef>

void scrollerGroundSelection::start() {
    prefValueForHead = skinGroundvalue->groundValue;
    hideAll();
    if (engine::GameObject* chosen = indicator(prefValueForHead)) {
        chosen->setActive(true);
    } else {
        engine::log::error("scrollerGroundSelection on {}: the chosen ground {} has no indicator", gameObject().name(),
                           prefValueForHead);
    }
}

void scrollerGroundSelection::turnOffAll() {
    // A press that names no ground of the list changes nothing, not even the indicator shown.
    if (!pressedIndex()) return;
    hideAll();
    turnOnCurrent();
}

void scrollerGroundSelection::turnOnCurrent() {
    // Looked up again rather than passed in, so this method also holds when called without
    // turnOffAll.
    const std::optional<int> index = pressedIndex();
    if (!index) return;
    indicator(*index)->setActive(true);
    skinGroundvalue->groundValue = *index;
}

engine::GameObject* scrollerGroundSelection::indicator(int i) const {
    // Tested as int before the cast, since a negative index would become a huge std::size_t.
    if (i < 0 || i >= static_cast<int>(setOfIndicators.size())) return nullptr;
    const engine::Ref<engine::GameObject>& entry = setOfIndicators[static_cast<std::size_t>(i)];
    return entry ? entry.get() : nullptr;
}

void scrollerGroundSelection::hideAll() {
    for (int i = 0; i < static_cast<int>(setOfIndicators.size()); ++i) {
        if (engine::GameObject* shown = indicator(i)) shown->setActive(false);
    }
}

std::optional<int> scrollerGroundSelection::pressedIndex() const {
    engine::GameObject* pressed = engine().ui().currentSelected();
    if (!pressed) {
        engine::log::error("scrollerGroundSelection on {}: no ground button pressed", gameObject().name());
        return std::nullopt;
    }
    const std::optional<int> index = IndexName::parse(pressed->name());
    // A parsed number is not enough: with four entries, 4 parses but has no indicator. Rejecting
    // it here lets turnOnCurrent use indicator(*index) without a null test.
    if (!index || !indicator(*index)) {
        engine::log::error("scrollerGroundSelection on {}: pressed control {} names no ground of the list",
                           gameObject().name(), pressed->name());
        return std::nullopt;
    }
    return index;
}

void scrollerGroundSelection::expectLinks(engine::LinkList& links) const {
    // The indicators are not listed, as indicator and hideAll tolerate empty entries.
    links.expect("skinGroundvalue", skinGroundvalue);
}
