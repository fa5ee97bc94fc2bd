#pragma once
// The arena floors "ground0".."ground3", 256×256, opaque, repeating seamlessly in both directions (tile them over
// the arena; about 200-300 world units per tile suits the camera's range). Kept dark and calm so that snakes and
// food stand out: 0 a hex grid with glowing seams, 1 dark stone tiles, 2 a grassy meadow, 3 a starfield. Draw
// them with a white tint; a tint darkens or recolours them.
#include "engine/render/Pixmap.h"

class GroundArt {
public:
    static constexpr int count = 4;
    static constexpr int size = 256;

    static engine::Pixmap ground(int index);

private:
    static engine::Pixmap hexGrid();
    static engine::Pixmap stoneTiles();
    static engine::Pixmap meadow();
    static engine::Pixmap starfield();
};
