/*
 * Replaces a worn skin that is not unlocked, then writes the replacement to both the store and the
 * record. It judges by the flags in memory, so these have to be loaded before it runs.
 */
#include "game/progress/WornSkin.h"

#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/progress/SkinsGroundManager.h"

namespace {

// The range tests come before the indexing: a negative skin, one of 14 or more, or one past the
// end of a short array counts as locked.
bool unlocked(const SkinsGroundManager& skinsGround, int skin) {
    return skin >= 0 && skin < SkinsGroundManager::lockableSkins &&
           static_cast<std::size_t>(skin) < skinsGround.UnlockedSkins.size() &&
           skinsGround.UnlockedSkins[static_cast<std::size_t>(skin)];
}

}  // namespace

void WornSkin::settle(engine::Preferences& store, SkinsGroundManager& skinsGround) {
    const int worn = store.getInt("Skin");
    // Skin 0 is every player's from the start.
    if (worn == 0 || unlocked(skinsGround, worn)) return;
    int instead = 0;
    if (unlocked(skinsGround, skinsGround.skinPrefValue)) {
        instead = skinsGround.skinPrefValue;
    } else {
        // With flags 3 and 7 set and a locked skinPrefValue of 5, the search stops at 3.
        for (int skin = 0; skin < SkinsGroundManager::lockableSkins; ++skin) {
            if (unlocked(skinsGround, skin)) {
                instead = skin;
                break;
            }
        }
    }
    engine::log::error("the worn skin {} is not unlocked; skin {} is worn instead", worn, instead);
    store.setInt("Skin", instead);
    skinsGround.skinPrefValue = instead;
}
