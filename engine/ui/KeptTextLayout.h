#pragma once
// A text's layout kept between frames: laid out again only when the text, the letter size, the width, the
// wrapping, the line spacing, the alignment or the glyph cache's generation changes, so a HUD text that stays the
// same costs no decoding, no layout and no allocation when drawn. Room for a label's letters is taken when the
// label is made or copied (a frame that creates objects anyway), so that its first drawing allocates nothing
// either: a ranking table that makes new rows every second draws them in the room they came with.
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutKey.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class KeptTextLayout {
public:
    // Letters (and bytes of text) a label holds without growing: a HUD label, a name, a counter's digits.
    static constexpr std::size_t kRoom = 32;

    KeptTextLayout() { makeRoom(); }
    // A copy is laid out afresh where it is drawn; it takes its room now, not then.
    KeptTextLayout(const KeptTextLayout&) { makeRoom(); }
    KeptTextLayout& operator=(const KeptTextLayout&) {
        key_.forget();
        return *this;
    }
    const TextLayout::Result& get(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold, float width,
                                  bool wrap, float lineSpacing, TextLayout::Align align);
    // How many times get() had to lay the text out (tests check that an unchanged text is not laid out again).
    std::uint64_t layoutCount() const { return layouts_; }

private:
    void makeRoom();

    TextLayoutKey key_;
    TextLayout::Result result_;
    std::uint64_t layouts_ = 0;
};

}  // namespace engine
