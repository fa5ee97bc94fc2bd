#pragma once
// The chosen skin and ground, one unlocked flag per lockable skin, and the hand-over between the skin list and
// the skin-unlock panel. A data asset: one instance for the whole run, shared by every scene.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class SkinsGroundManager {
public:
    static constexpr int lockableSkins = 14;

    SkinsGroundManager();

    int skinPrefValue = 0;  // 0 to 14
    int groundValue = 0;
    int totalSkins = 0;  // designer-set; nothing reads or writes it
    // UnlockedSkins[i] is true when skin i is unlocked; always 14 entries (persistence covers exactly 0 to 13).
    std::vector<bool> UnlockedSkins;
    // The skin whose unlock panel is open, and its lock sign (the object pressed to open the panel).
    int currentE = 0;
    engine::Ref<engine::GameObject> temp;

    int getSkinPrefValue() const { return skinPrefValue; }
    void setSkinPrefValue(int value) { skinPrefValue = value; }
    int getGroundValue() const { return groundValue; }
    void setGroundValue(int value) { groundValue = value; }
};
