#pragma once
// Marks a speed pick-up's object. It has no fields and does nothing; Food keeps a reference to one that no
// operation reads.
#include "engine/core/Behaviour.h"

class Fast : public engine::Behaviour {};
