/*
 * Stores a chosen skin in both the preferences and the shared skin record, and writes three texts
 * to their labels. A missing record or label is logged, and the remaining writes still go ahead.
 */
#include "game/frontend/Item.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/progress/SkinsGroundManager.h"

namespace Vellamor::Sandbox {

void Item::choose(int skin) {
    // Written before the record is checked, so the choice reaches the preferences even when no
    // record is linked.
    engine().preferences().setInt(kSkinKey, skin);
    if (skingGroundManage) {
        skingGroundManage->skinPrefValue = skin;
    } else {
        engine::log::error("Item on {}: no skin record; skin {} is chosen for the match only", gameObject().name(),
                           skin);
    }
}

void Item::SetInformation(const std::string& headerText, const std::string& titleText,
                          const std::string& durationText) {
    const auto write = [this](const engine::Ref<engine::Text>& label, const char* which, const std::string& text) {
        if (label) {
            label->text = text;
        } else {
            engine::log::error("Item on {}: no {} label for \"{}\"", gameObject().name(), which, text);
        }
    };
    write(header, "header", headerText);
    write(title, "title", titleText);
    write(duration, "duration", durationText);
}

}  // namespace Vellamor::Sandbox
