#pragma once
// Draws a sprite at its object's position on the x–z plane, tinted, facing the object's forward.
// Sprites are drawn back to front by world height, then by sortOrder.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite, Color color = Color::white()) : sprite(sprite), color(color) {}

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    // World units the sprite covers at scale 1 (before the object's scale).
    float size = 1.0f;
    int sortOrder = 0;
};

}  // namespace engine
