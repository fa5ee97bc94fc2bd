#pragma once
// The food pictures "food0".."food6", 64×64. food0..food3 are white and light grey so that a tint colour set at
// draw time gives them their colour (orb, gem, star, swirl mint); food4..food6 are fully coloured (wrapped
// sweet, rainbow lollipop, heart) and look right with a white tint. Each is centred with a soft halo around it.
// The pellets below are the arena's everyday food.
#include "engine/render/Pixmap.h"

class FoodArt {
public:
    static constexpr int count = 7;
    static constexpr int spriteSize = 64;

    static engine::Pixmap food(int index);

    // "pellet0".."pellet2", 64×64: beads of light for tinting (a round bead, a ringed bead, a four-point spark),
    // each a white core inside a halo that fills the picture.
    static constexpr int pelletCount = 3;
    static engine::Pixmap pellet(int variant);
};
