#pragma once
// Lays text out in lines: explicit line breaks, word wrap at a width (a word longer than the width is broken
// between letters), kerning, and each line aligned left, centred or right within the width.
#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GlyphCache;

class TextLayout {
public:
    enum class Align { Left, Center, Right };

    struct Placed {
        char32_t code;
        glm::vec2 pen;  // pixels from the block's top left to the pen at the top of its line
    };
    struct Result {
        std::vector<Placed> glyphs;
        glm::vec2 size{0.0f};  // the block: widest line, and the lines' height
        int lines = 0;
    };

    // width <= 0: no wrapping, and lines are aligned around x = 0 (left edge, centre or right edge).
    static Result layout(GlyphCache& glyphs, std::u32string_view text, int pixelSize, bool bold, float width, bool wrap,
                         float lineSpacing, Align align);
    // The same into a kept result (its room is reused).
    static void layout(GlyphCache& glyphs, std::u32string_view text, int pixelSize, bool bold, float width, bool wrap,
                       float lineSpacing, Align align, Result& into);
};

}  // namespace engine
