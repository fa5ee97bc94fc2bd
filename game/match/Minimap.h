#pragma once
// The HUD's minimap: the arena's disc seen from above, a dot for the player and one for each computer-driven
// snake bigger than the player (the ones to keep away from), larger as they grow. It sits on the disc's widget;
// the dots are its children, made on creation.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <vector>

class Snake;

class Minimap : public engine::Behaviour {
public:
    static constexpr int kRivalDots = 12;
    // The dots move a few pixels a second: redrawn every few frames, which spares a search of the scene per frame.
    static constexpr int kFramesPerUpdate = 6;

    const engine::Sprite* dotSprite = nullptr;
    engine::Color playerColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color rivalColor{1.0f, 0.35f, 0.4f, 0.95f};
    // Used when the scene has no population to tell the arena's radius.
    float fallbackRadius = 1000.0f;

    void awake() override;
    void lateUpdate() override;

    // Where a world point lies on the map, in the map's layout units from its centre (y up), kept inside the disc.
    glm::vec2 mapPoint(const glm::vec3& world) const;
    float arenaRadius() const;

    int visibleRivals() const { return visibleRivals_; }

private:
    engine::GameObject& makeDot(const char* name, engine::Color color, float size);

    engine::Ref<engine::GameObject> player_;
    std::vector<engine::Ref<engine::GameObject>> rivals_;
    std::vector<Snake*> bigger_;  // kept between redraws, so a redraw allocates nothing
    int visibleRivals_ = 0;
    int framesToUpdate_ = 0;
};
