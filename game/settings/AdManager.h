#pragma once
// A persistent singleton without fields or operations of its own.
#include "game/settings/GenericSingletonClass.h"

class AdManager : public GenericSingletonClass<AdManager> {};
