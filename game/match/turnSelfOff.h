#pragma once
// A marker on the respawn offer's scene data; it has no fields and its hooks do nothing. (The offer is closed by
// PhotonGameManager::turnSelfOff and by the countdown.)
#include "engine/core/Behaviour.h"

class turnSelfOff : public engine::Behaviour {};
