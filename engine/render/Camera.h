#pragma once
// An orthographic camera looking straight down the y axis at the x–z plane. Its position is its object's.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Camera : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    Color background = Color::black();
};

}  // namespace engine
