#pragma once
// Where a respawned life starts. A respawn loads a brand-new arena, and the player's snake would start at its
// centre among whatever grew there; instead, on the first frame (after the population has placed its snakes),
// the snake is moved to the clearest of a few random places: no snake's part within safeRadius, and as far as
// can be from the heads of the big snakes, which grow their bodies behind them in their first seconds. A first
// life starts where the scene put it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class CoinsManager;
class Snake;

class RespawnSpot : public engine::Behaviour {
public:
    engine::Ref<Snake> snake;
    CoinsManager* records = nullptr;
    float safeRadius = 60.0f;
    int candidates = 48;
    // Candidates lie within this share of the arena's radius, clear of its edge.
    float withinShareOfArena = 0.8f;

    void lateUpdate() override;
    void expectLinks(engine::LinkList& links) const override;

    // How clear a place is: the distance to the nearest part of another snake, less a share of each big snake's
    // length near its head. Negative: something lies within safeRadius.
    float clearance(glm::vec3 place) const;

private:
    bool placed_ = false;
};
