#pragma once
// Marks the coin buttons of the user interface. It has no fields and does nothing.
#include "engine/core/Behaviour.h"

class isCoinButton : public engine::Behaviour {};
