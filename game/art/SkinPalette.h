#pragma once
// The fifteen snake skins (index 0..14): how each one's body segments and head are painted and the two colours
// that stand for it. Scene builders use primary/secondary for the skin's ColorTemplate colours and for tints
// (trail, glow, menu previews), so a skin looks the same everywhere.
#include "game/art/Paint.h"

#include <array>
#include <string_view>

enum class BodyStyle {
    Solid,     // one glossy colour
    Striped,   // concentric bands: overlapping discs read as stripes across the body
    Gradient,  // secondary at the centre blending into primary at the rim
    Dotted,    // a bright spot in every segment: a row of dots along the body
    Glowing,   // a luminous core with a soft halo of its own colour
    Rainbow,   // bands of several hues
    Starry,    // a dark night sky with sparks
};

enum class EyeStyle { Round, Big, Angry, Sleepy, Cute, Cat, Visor };
enum class HeadDecor { None, Horns, Antennae, Crown, Whiskers, Crest, Spots, Tongue };

struct Skin {
    std::string_view name;
    BodyStyle style;
    Paint primary;
    Paint secondary;
    EyeStyle eyes;
    HeadDecor decor;
};

class SkinPalette {
public:
    static constexpr int count = 15;

    // Index outside 0..14 gives skin 0, so a bad stored value still shows a snake.
    static const Skin& skin(int index);
    static Paint primary(int index) { return skin(index).primary; }
    static Paint secondary(int index) { return skin(index).secondary; }
    static const std::array<Skin, count>& all();
};
