#pragma once
// A text's layout kept between frames: laid out again only when the text, the letter size, the width, the
// wrapping, the line spacing, the alignment or the glyph cache's generation changes, so a HUD text that stays the
// same costs no decoding, no layout and no allocation when drawn.
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutKey.h"

#include <cstdint>
#include <string_view>

namespace engine {

class KeptTextLayout {
public:
    const TextLayout::Result& get(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold, float width,
                                  bool wrap, float lineSpacing, TextLayout::Align align);
    // How many times get() had to lay the text out (tests check that an unchanged text is not laid out again).
    std::uint64_t layoutCount() const { return layouts_; }

private:
    TextLayoutKey key_;
    TextLayout::Result result_;
    std::uint64_t layouts_ = 0;
};

}  // namespace engine
