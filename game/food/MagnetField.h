#pragma once
// The working part of the magnet booster: every food item entering the field's trigger volume is drawn in a
// straight line to one unit below the field's centre over 0.4 seconds, following the field as it moves; the head
// eats it there in the ordinary way. The field sits on the player's magnet icon object, so it pulls exactly while
// the icon shows; hiding it stops every pull where it is.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class TriggerVolume;
}

class MagnetField : public engine::Behaviour {
public:
    static constexpr float kPullSeconds = 0.4f;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::TriggerVolume& other) override;
    void onDisable() override;

    // Pulls running now (one per entering item; an item that enters twice has two).
    int pullCount() const { return static_cast<int>(pulls_.size()); }

private:
    struct Pull {
        engine::Ref<engine::GameObject> other;  // the food item
        float progress;
        float duration;
        glm::vec3 start;
    };

    // Starts one pull: a step at once, then one every frame. Kept as plain records stepped by update, so a
    // magnet at work allocates nothing.
    void moveFood(engine::TriggerVolume& other);
    // One step; false when the pull is over.
    bool step(Pull& pull);

    std::vector<Pull> pulls_;
};
