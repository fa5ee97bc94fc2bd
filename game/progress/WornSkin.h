#pragma once
// The skin worn in a match is the preferences key "Skin", written the moment a skin is picked; the unlocked flags
// reach the store with the records. A store where the two disagree (the game ended between the two writes, or
// the store was changed from outside) would let a locked skin be worn for ever: at load the worn skin falls back
// to one that is unlocked.
namespace engine {
class Preferences;
}

class SkinsGroundManager;

class WornSkin {
public:
    WornSkin() = delete;

    // After the records are loaded: a worn skin other than the starting skin 0 whose flag is not set is replaced
    // by the chosen skin of the record when that one is unlocked, else by the lowest unlocked skin, else by skin
    // 0 (with one log line). "Skin" and skinPrefValue then agree.
    static void settle(engine::Preferences& store, SkinsGroundManager& skinsGround);
};
