/*
 * Finds skin templates by index and reads the player's index from the preferences, replacing
 * unusable values with 0.
 */
#include "game/arena/SkinsManager.h"

#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

ColorTemplate* SkinsManager::templateFor(int skinIndex) const {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(colorTemplates.size())) return nullptr;
    const auto& entry = colorTemplates[static_cast<std::size_t>(skinIndex)];
    return entry ? entry.get() : nullptr;
}

int SkinsManager::playerSkinIndex(const engine::Preferences& preferences, bool logBadValue) {
    const int skin = preferences.getInt("Skin");
    // Checked against kSkinCount, not the size of colorTemplates, so an accepted index can still
    // give nullptr in templateFor.
    if (skin >= 0 && skin < kSkinCount) return skin;
    if (logBadValue) {
        engine::log::info("Skin preference {} is not a skin (0 to {}); using skin 0", skin, kSkinCount - 1);
    }
    return 0;
}
