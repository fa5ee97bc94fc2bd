#pragma once
// Light effects, all meant for tinting:
// - "glow" 128×128: a soft white radial light, alpha falling smoothly to 0 at the edge; tint it with the colour
//   of the light (a snake's sprint glow, a booster halo) and draw it larger than the thing it lights.
// - "flame" 64×128: the sprint trail, a flame whose round head is near the top and whose tongue trails downward;
//   white-hot core, warm edges. Draw it behind a moving head with its top toward the head, rotated with it;
//   a tint shifts its colour (white keeps the warm fire).
// - "arenaEdge" 256×64: one tile of the arena's edge ring, repeating seamlessly left to right. Row 0 faces the
//   outside, row 63 the arena: a dark danger band, then a bright line, then a glow fading into the arena. Draw it
//   as a ring of quads around the arena circle, each quad taking the full texture (u 0..1 along the circle,
//   v 0 at the outer radius, v 1 at the inner one); about 64 world units per quad reads well.
// - "vignette" 128×128: white light along the border of the picture, clear in the middle; stretched over the whole
//   screen and tinted, it is the glow that warns of the arena's edge.
#include "engine/render/Pixmap.h"

class EffectArt {
public:
    static engine::Pixmap glow();
    static engine::Pixmap flame();
    static engine::Pixmap arenaEdge();
    static engine::Pixmap vignette();
};
