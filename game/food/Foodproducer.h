#pragma once
// Starts the food pool's initial fill on its first frame; nothing else.
#include "engine/core/Behaviour.h"

class Foodproducer : public engine::Behaviour {
public:
    void start() override;
};
