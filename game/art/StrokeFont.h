#pragma once
// A rounded stroke font for titles drawn into pictures (no font files): A-Z, 0-9, space and ! - : . ,
// each glyph a few polylines on a grid 6 units tall. Letters are drawn as capsules, so any thickness works.
#include "game/art/Sdf.h"

#include <string_view>
#include <vector>

class StrokeFont {
public:
    struct Glyph {
        std::vector<std::vector<Vec2>> strokes;  // grid units, y down, 0..6
        float width = 0.0f;                      // ink width in grid units
    };
    static constexpr float gridHeight = 6.0f;
    static constexpr float spacing = 1.7f;  // between glyphs, grid units

    // Unknown characters give an empty glyph of a space's width; lower case maps to upper case.
    static const Glyph& glyph(char letter);
    // Width of the laid-out text in grid units (sum of widths and spacings).
    static float width(std::string_view text);
    // Distance in grid units from (x, y) to the centre lines of one glyph placed with its top-left at the origin.
    static float distance(const Glyph& glyph, float x, float y);
};
