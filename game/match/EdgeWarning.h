#pragma once
// A red glow around the screen's edges that grows as the player's head nears the arena's edge (and pulses once
// it is close), so the player turns before leaving the arena kills the snake. It sits on a full-screen image
// of the HUD, which it tints.
#include "engine/core/Behaviour.h"

class EdgeWarning : public engine::Behaviour {
public:
    // The glow starts this far inside the edge and is full at the edge.
    float warningDistance = 120.0f;
    float maxAlpha = 0.6f;
    float fallbackRadius = 1000.0f;

    void lateUpdate() override;

    // 0 (far inside) to 1 (at or beyond the edge) for a head this far from the centre.
    float strength(float distanceFromCentre, float arenaRadius) const;
};
