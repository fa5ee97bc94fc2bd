#pragma once
// Marks a slow pick-up's object. It has no fields and does nothing; Food keeps a reference to one that no
// operation reads.
#include "engine/core/Behaviour.h"

class Slow : public engine::Behaviour {};
