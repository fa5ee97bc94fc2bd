#pragma once
// A picture (or, without a sprite, a plain rectangle of its colour) stretched over the widget's rectangle.
//  - Simple: the whole picture over the rectangle (preserveAspect fits it inside instead).
//  - Sliced: nine-sliced by the sprite's border, so corners keep their size; borderScale sets how many layout units
//    one border pixel takes.
//  - Filled: only the part from the left up to fillAmount (0 to 1) is drawn, as a bar that fills.
//  - Radial: only the part clockwise from the top up to fillAmount of a full turn is drawn, within the
//    rectangle's inscribed circle: a ring (or disc) that empties as a countdown runs.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled, Radial };

    Image() = default;
    explicit Image(const Sprite* sprite, Color color = Color::white()) : sprite(sprite) { this->color = color; }

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float borderScale = 1.0f;
    float fillAmount = 1.0f;
};

}  // namespace engine
