#pragma once
// Turns the world's sprite renderers into triangles as a camera sees them: only the visible ones, back to front
// by sorting layer, then world height, then sort order, then creation order. Everything comes from one atlas, so the
// whole world costs one draw command per atlas page it touches.
#include <cstddef>

namespace engine {

class CameraView;
class DrawList;
class SpriteAtlas;
class SpriteRendererList;

class WorldPass {
public:
    struct Stats {
        std::size_t considered = 0;  // enabled renderers with a sprite on active objects
        std::size_t drawn = 0;       // of those, the ones inside the view
    };

    // seconds: the game time that pulsing sprites breathe by.
    static Stats build(const SpriteRendererList& renderers, const CameraView& view, const SpriteAtlas& atlas,
                       DrawList& out, double seconds = 0.0);
};

}  // namespace engine
