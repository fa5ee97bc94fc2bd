#pragma once
// Marker component without fields; its hooks do nothing.
#include "engine/core/Behaviour.h"

class soundGetter : public engine::Behaviour {};
