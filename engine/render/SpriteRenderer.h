#pragma once
// Draws a sprite at its object's position on the x–z plane, tinted (the colour's alpha makes it see-through),
// turned so that the top of the picture points along the object's forward direction.
// Sprites are drawn back to front by world height (higher is nearer the camera), then by sortOrder, then in the
// order they were created; only what the camera can see is drawn.
//
// Draw modes:
//  - Simple: one picture; its longer side covers `size` world units times the object's x/z scale.
//  - Tiled: a square of `size` world units filled with copies of the picture, each `tileSize` units wide
//    (floors that repeat seamlessly).
//  - Ring: a ring whose outer diameter is `size`, `ringWidth` units wide, made of quads about `segmentLength`
//    units long, each taking the whole picture: left to right along the ring, top row at the outer edge.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <cstdint>

namespace engine {

class SpriteRenderer : public Component {
public:
    enum class DrawMode { Simple, Tiled, Ring };

    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite, Color color = Color::white()) : sprite(sprite), color(color) {}

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    // World units the sprite covers at scale 1 (before the object's scale).
    float size = 1.0f;
    int sortOrder = 0;

    DrawMode drawMode = DrawMode::Simple;
    float tileSize = 1.0f;
    float ringWidth = 1.0f;
    float segmentLength = 1.0f;

    // Registration order among sprite renderers: the last tie-breaker of the drawing order.
    std::uint64_t serial() const { return serial_; }

protected:
    void attached() override;
    void detached() override;

private:
    friend class SpriteRendererList;
    std::uint64_t serial_ = 0;
    int slot_ = -1;
};

}  // namespace engine
