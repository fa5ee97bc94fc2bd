#include "engine/ui/TextFit.h"

#include "engine/ui/CodePoints.h"
#include "engine/ui/GlyphCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The trial layouts' lists, one per thread: a label fitted anew (a score that changed) allocates nothing.
struct Trial {
    std::u32string codes;
    TextLayout::Result layout;
};
Trial& trial() {
    thread_local Trial t;
    return t;
}
}  // namespace

bool TextFit::fits(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold, float width, float height,
                   bool wrap, float lineSpacing) {
    Trial& t = trial();
    decodeUtf8(text, t.codes);
    TextLayout::layout(glyphs, t.codes, pixelSize, bold, width, wrap, lineSpacing, TextLayout::Align::Left, t.layout);
    const TextLayout::Result& r = t.layout;
    return r.size.x <= width + 0.5f && r.size.y <= height + 0.5f;
}

int TextFit::pixelsFor(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold, float width, float height,
                       bool wrap, float lineSpacing) {
    const TextLayoutKey::Inputs inputs{.generation = glyphs.generation(),
                                       .pixelSize = pixelSize,
                                       .bold = bold,
                                       .width = width,
                                       .height = height,
                                       .wrap = wrap,
                                       .lineSpacing = lineSpacing};
    if (!key_.changed(text, inputs)) return fitted_;

    Trial& t = trial();
    decodeUtf8(text, t.codes);
    int size = pixelSize;
    // A few rounds: each scales by what was missing (the square root of it for height when wrapping, where a
    // smaller letter also gains room along the line), and at least one pixel.
    for (int round = 0; round < 12 && size > kSmallestPixels; ++round) {
        TextLayout::layout(glyphs, t.codes, size, bold, width, wrap, lineSpacing, TextLayout::Align::Left, t.layout);
        const TextLayout::Result& r = t.layout;
        const float byWidth = r.size.x > 0.0f ? width / r.size.x : 1.0f;
        const float byHeight = r.size.y > 0.0f ? height / r.size.y : 1.0f;
        if (byWidth >= 1.0f - 1e-3f && r.size.y <= height + 0.5f) break;
        const float scale = std::min(byWidth, wrap ? std::sqrt(byHeight) : byHeight);
        size = std::max(kSmallestPixels,
                        std::min(size - 1, static_cast<int>(std::floor(size * std::max(scale, 0.5f)))));
    }
    fitted_ = size;
    return fitted_;
}

}  // namespace engine
