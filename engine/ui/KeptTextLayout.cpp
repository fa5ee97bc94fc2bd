#include "engine/ui/KeptTextLayout.h"

#include "engine/ui/CodePoints.h"
#include "engine/ui/GlyphCache.h"

namespace engine {

void KeptTextLayout::makeRoom() {
    text_.reserve(kRoom);
    result_.glyphs.reserve(kRoom);
}

const TextLayout::Result& KeptTextLayout::get(GlyphCache& glyphs, std::string_view text, int pixelSize, bool bold,
                                              float width, bool wrap, float lineSpacing, TextLayout::Align align) {
    if (valid_ && generation_ == glyphs.generation() && pixelSize_ == pixelSize && bold_ == bold && width_ == width &&
        wrap_ == wrap && lineSpacing_ == lineSpacing && align_ == align && text_ == text) {
        return result_;
    }
    // The code points are needed only while laying out: one list per thread serves every text.
    thread_local std::u32string codes;
    decodeUtf8(text, codes);
    text_.assign(text);
    // A text outgrowing its room (a counter gaining digits) grows it by half again, not letter by letter.
    if (codes.size() > result_.glyphs.capacity()) result_.glyphs.reserve(codes.size() + codes.size() / 2);
    TextLayout::layout(glyphs, codes, pixelSize, bold, width, wrap, lineSpacing, align, result_);
    valid_ = true;
    generation_ = glyphs.generation();
    pixelSize_ = pixelSize;
    bold_ = bold;
    width_ = width;
    wrap_ = wrap;
    lineSpacing_ = lineSpacing;
    align_ = align;
    ++layouts_;
    return result_;
}

}  // namespace engine
