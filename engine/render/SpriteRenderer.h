#pragma once
// Draws a sprite at its object's position on the x–z plane, tinted (the colour's alpha makes it see-through),
// turned so that the top of the picture points along the object's forward direction.
// Sprites are drawn by sortingLayer first (a higher layer covers a lower one whatever the heights), then back to
// front by world height (higher is nearer the camera), then by sortOrder, then in the order they were created;
// only what the camera can see is drawn.
//
// Draw modes:
//  - Simple: one picture; its longer side covers `size` world units times the object's x/z scale.
//  - Tiled: a square of `size` world units filled with copies of the picture, each `tileSize` units wide
//    (floors that repeat seamlessly).
//  - Ring: a ring whose outer diameter is `size`, `ringWidth` units wide, made of quads about `segmentLength`
//    units long, each taking the whole picture: left to right along the ring, top row at the outer edge.
//
// A pulse makes a Simple sprite breathe: its drawn size swings by ±pulse of itself once every pulsePeriod seconds
// of game time, each renderer at a phase of its own (from its serial), so a field of them never beats in step.
// Only the drawing changes; the object's transform and everything that reads it stay as they are.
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
    int sortingLayer = 0;
    float pulse = 0.0f;
    float pulsePeriod = 1.0f;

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
    // 32 bits, beside the slot: a serial only orders renderers made in the same run and spreads pulse phases.
    std::uint32_t serial_ = 0;
    int slot_ = -1;
};

}  // namespace engine
