#pragma once
// The letter size at which a text fits its box: the asked size when it fits, else smaller (never larger) until
// the laid-out block is no wider and no taller than the box, down to a floor of readable letters. A wrapped text
// whose word would not fit a line would be broken between letters; it is shrunk too, since it no longer fits in
// height. The answer is kept until the text, the size, the box or the glyph cache's generation changes, so a
// fitted label costs nothing per frame. The trial layouts use lists kept per thread, and the kept text takes its
// room when the label is made or copied, so fitting a label anew allocates nothing.
#include "engine/ui/KeptTextLayout.h"
#include "engine/ui/TextLayoutKey.h"

#include <cstdint>
#include <string_view>

namespace engine {

class GlyphCache;

class TextFit {
public:
    static constexpr int kSmallestPixels = 8;

    TextFit() { key_.reserve(KeptTextLayout::kRoom); }
    TextFit(const TextFit&) : TextFit() {}
    TextFit& operator=(const TextFit&) {
        key_.forget();
        return *this;
    }

    int pixelsFor(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold, float width, float height,
                  bool wrap, float lineSpacing);
    // Whether the text laid out at pixelSize fits a box of width × height (half a pixel of slack).
    static bool fits(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold, float width, float height,
                     bool wrap, float lineSpacing);

private:
    TextLayoutKey key_;
    int fitted_ = 0;
};

}  // namespace engine
