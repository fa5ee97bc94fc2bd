#include "engine/ui/KeptTextLayout.h"

#include "engine/ui/CodePoints.h"
#include "engine/ui/GlyphCache.h"

namespace engine {

void KeptTextLayout::makeRoom() {
    key_.reserve(kRoom);
    result_.glyphs.reserve(kRoom);
}

const TextLayout::Result& KeptTextLayout::get(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold,
                                              float width, bool wrap, float lineSpacing, TextLayout::Align align) {
    const TextLayoutKey::Inputs inputs{.generation = glyphs.generation(),
                                       .pixelSize = pixelSize,
                                       .bold = bold,
                                       .width = width,
                                       .wrap = wrap,
                                       .lineSpacing = lineSpacing,
                                       .align = align};
    if (!key_.changed(text, inputs)) return result_;
    // The code points are needed only while laying out: one list per thread serves every text.
    thread_local std::u32string codes;
    decodeUtf8(text, codes);
    // A text outgrowing its room (a counter gaining digits) grows it by half again, not letter by letter.
    if (codes.size() > result_.glyphs.capacity()) result_.glyphs.reserve(codes.size() + codes.size() / 2);
    TextLayout::layout(glyphs, codes, pixelSize, bold, width, wrap, lineSpacing, align, result_);
    ++layouts_;
    return result_;
}

}  // namespace engine
