#pragma once
// A named picture made at start-up. Components hold `const Sprite*` handed out by Sprites::load.
#include <string>

namespace engine {

// Pixels kept unstretched at each edge when a picture is drawn nine-sliced (panels, buttons).
struct SpriteBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

// Pictures made to repeat seamlessly (floors, the arena's edge) along one or both axes: their copies are drawn side
// by side, so filtering at an edge must read the opposite edge, not the neighbour in the atlas.
struct SpriteRepeat {
    bool x = false;
    bool y = false;
    bool operator==(const SpriteRepeat&) const = default;
};

struct Sprite {
    std::string name;
    int id = -1;
    int width = 0;
    int height = 0;
    SpriteBorder border;
    SpriteRepeat repeat;
};

}  // namespace engine
