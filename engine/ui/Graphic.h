#pragma once
// Something a canvas draws in a widget's rectangle (an Image or a Text). A graphic that is a raycast target
// catches the pointer: presses on it go to the nearest control at or above it, and nothing behind it gets them.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

}  // namespace engine
