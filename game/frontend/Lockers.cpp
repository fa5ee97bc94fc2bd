/*
 * Logs the name of the selected control's parent; a missing selection and a control without a
 * parent each end in their own error line.
 */
#include "game/frontend/Lockers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void Lockers::lockerbutton() {
    engine::log::info("called");
    const engine::GameObject* selected = engine().ui().currentSelected();
    const engine::Transform* parent = selected ? selected->transform().parent() : nullptr;
    if (!parent) {
        engine::log::error("Lockers: {}", selected ? "the selected control has no parent" : "no control is selected");
        return;
    }
    engine::log::info("{}", parent->gameObject().name());
}
