#pragma once
// Turns the world's sprite renderers into triangles as a camera sees them: only the visible ones, back to front
// by world height, then sort order, then creation order. Everything comes from one atlas, so the whole world
// costs one draw command per atlas page it touches.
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

    static Stats build(const SpriteRendererList& renderers, const CameraView& view, const SpriteAtlas& atlas,
                       DrawList& out);
};

}  // namespace engine
