/*
 * Starts a record with one flag per lockable skin, all of them locked.
 */
#include "game/progress/SkinsGroundManager.h"

SkinsGroundManager::SkinsGroundManager() : UnlockedSkins(lockableSkins, false) {}
