#pragma once
// The HUD's minimap: the arena's disc seen from above with its edge, a dot for every snake of the arena, larger
// as it is longer, the six leaders of the ranking table larger still and in their colours, and the player's dot
// with two small dots ahead of it along the heading. It sits on the disc's widget; the dots are its children,
// all made on creation, so a redraw only moves, sizes and shows them.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

class Snake;

class Minimap : public engine::Behaviour {
public:
    // Dots for the computer-driven snakes: more than the arena ever holds at once (35 and their replacements).
    static constexpr int kRivalDots = 64;
    // The leaders of the ranking table, drawn larger and in their colours.
    static constexpr int kLeaders = 6;
    // The dots move a few pixels a second: redrawn every few frames, which spares a search of the scene per frame.
    static constexpr int kFramesPerUpdate = 6;

    const engine::Sprite* dotSprite = nullptr;
    engine::Color playerColor{1.0f, 1.0f, 1.0f, 1.0f};
    // A leader whose head picture has no colour below, and every other snake.
    engine::Color rivalColor{1.0f, 0.35f, 0.4f, 0.95f};
    engine::Color crowdColor{0.78f, 0.84f, 0.95f, 0.6f};
    // The colour of each head picture (scene data; index = the head's number).
    std::vector<engine::Color> skinColors;
    // Used when the scene has no population to tell the arena's radius.
    float fallbackRadius = 1000.0f;

    void awake() override;
    void lateUpdate() override;

    // Where a world point lies on the map, in the map's layout units from its centre (y up), kept inside the disc.
    glm::vec2 mapPoint(const glm::vec3& world) const;
    float arenaRadius() const;

    // The rival dots shown at the last redraw, and how many of them were leaders.
    int visibleRivals() const { return visibleRivals_; }
    int visibleLeaders() const { return visibleLeaders_; }
    // The dot of the rival shown k-th by rank at the last redraw (0 the first), for tests and pictures.
    const engine::GameObject* rivalDot(int k) const;

private:
    engine::GameObject& makeDot(const char* name, engine::Color color, float size);
    engine::Color colorOf(const Snake& snake) const;

    engine::Ref<engine::GameObject> player_;
    std::array<engine::Ref<engine::GameObject>, 2> heading_;
    std::vector<engine::Ref<engine::GameObject>> rivals_;
    std::vector<Snake*> snakes_;  // kept between redraws, so a redraw allocates nothing
    int visibleRivals_ = 0;
    int visibleLeaders_ = 0;
    int framesToUpdate_ = 0;
};
