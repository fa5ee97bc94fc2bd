#pragma once
// The food pictures "food0".."food6", 64×64. food0..food3 are white and light grey so that a tint colour set at
// draw time gives them their colour (orb, gem, star, swirl mint); food4..food6 are fully coloured (wrapped
// sweet, rainbow lollipop, heart) and look right with a white tint. Each is centred with a soft halo around it.
#include "engine/render/Pixmap.h"

class FoodArt {
public:
    static constexpr int count = 7;
    static constexpr int spriteSize = 64;

    static engine::Pixmap food(int index);
};
