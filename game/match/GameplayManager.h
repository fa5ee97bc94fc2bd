#pragma once
// A marker on the match scene's gameplay object; it has no fields and its hooks do nothing.
#include "engine/core/Behaviour.h"

class GameplayManager : public engine::Behaviour {};
