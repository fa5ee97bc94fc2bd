/*
 * Breaks text into lines and gives each letter a position, with y growing downwards from the first
 * line. layout() splits at newlines, passes each paragraph to wrapParagraph() when wrapping, then
 * walks the finished lines to place their letters. Measuring and placing add up the same kerning
 * and advances, so a line's measured width matches where its letters land.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/GlyphCache.h"

#include <algorithm>

namespace engine {

namespace {

// The view points into the caller's text, so a Line is valid only during the layout() call that
// made it, though the list holding it lives on.
struct Line {
    std::u32string_view text;
    float width = 0.0f;
};

float measure(GlyphCache& g, std::u32string_view s, int px, bool bold) {
    float w = 0.0f;
    char32_t prev = 0;
    for (char32_t c : s) {
        if (prev) w += g.kerning(prev, c, px, bold);
        w += g.glyph(c, px, bold).advance;
        prev = c;
    }
    return w;
}

// Greedy wrapping: as many whole words as fit on each line; spaces at a break are dropped.
void wrapParagraph(GlyphCache& g, std::u32string_view para, int px, bool bold, float width, std::vector<Line>& out) {
    // An empty paragraph still makes a line, so a blank line takes up height.
    if (para.empty()) {
        out.push_back({para, 0.0f});
        return;
    }
    const std::size_t n = para.size();
    std::size_t start = 0;
    while (start < n) {
        std::size_t best = std::u32string_view::npos;
        // Grows the line one word at a time. With letters and spaces 10 wide and a width of 60,
        // "aa bb cc" measures 20, 50, then 80, so the break falls at index 5, after "bb".
        for (std::size_t end = start;;) {
            const std::size_t next = std::min(para.find(U' ', end), n);
            if (measure(g, para.substr(start, next - start), px, bold) > width) break;
            best = next;
            if (next == n) break;
            end = next + 1;
        }
        if (best == std::u32string_view::npos) {
            // The first word alone is too wide: break it between letters (at least one letter per line).
            std::size_t k = 1;
            while (start + k < n && para[start + k] != U' ' &&
                   measure(g, para.substr(start, k + 1), px, bold) <= width) {
                ++k;
            }
            const auto piece = para.substr(start, k);
            out.push_back({piece, measure(g, piece, px, bold)});
            start += k;
        } else {
            const auto piece = para.substr(start, best - start);
            out.push_back({piece, measure(g, piece, px, bold)});
            // Where a paragraph opens with a space, best can equal start; skipping the spaces
            // below still moves on, so the loop ends.
            start = best;
        }
        while (start < n && para[start] == U' ') ++start;
    }
}

}  // namespace

TextLayout::Result TextLayout::layout(GlyphCache& g, std::u32string_view text, int px, bool bold, float width,
                                      bool wrap, float lineSpacing, Align align) {
    Result r;
    layout(g, text, px, bold, width, wrap, lineSpacing, align, r);
    return r;
}

void TextLayout::layout(GlyphCache& g, std::u32string_view text, int px, bool bold, float width, bool wrap,
                        float lineSpacing, Align align, Result& r) {
    // Clearing keeps the list's capacity, so a caller that passes the same result again reuses its
    // memory.
    r.glyphs.clear();
    r.size = glm::vec2(0.0f);
    r.lines = 0;
    if (px <= 0) return;
    // Kept between calls (one list per thread), so a text that changes every frame costs no allocation here.
    thread_local std::vector<Line> lines;
    lines.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find(U'\n', start);
        const std::u32string_view para = text.substr(start, nl == std::u32string_view::npos ? text.npos : nl - start);
        if (wrap && width > 0.0f) {
            wrapParagraph(g, para, px, bold, width, lines);
        } else {
            lines.push_back({para, measure(g, para, px, bold)});
        }
        // Tested after the paragraph is added, so empty text gives one line and "a\n" gives two.
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    const GlyphCache::Metrics m = g.metrics(px, bold);
    const float step = static_cast<float>(m.lineHeight) * lineSpacing;
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const float box = width > 0.0f ? width : 0.0f;
        const float f = align == Align::Left ? 0.0f : align == Align::Center ? 0.5f : 1.0f;
        // In a box of 100 a centred line of 60 starts at 20. A line wider than the box starts
        // below zero unless aligned left.
        float x = (box - l.width) * f;
        const float y = static_cast<float>(i) * step;
        char32_t prev = 0;
        for (char32_t c : l.text) {
            if (prev) x += g.kerning(prev, c, px, bold);
            r.glyphs.push_back({c, {x, y}});
            x += g.glyph(c, px, bold).advance;
            prev = c;
        }
    }
    r.lines = static_cast<int>(lines.size());
    // Spacing counts only between lines: three lines of height 20 at spacing 1.5 take 2 * 30 + 20
    // = 80.
    r.size = {widest,
              lines.empty() ? 0.0f : step * static_cast<float>(lines.size() - 1) + static_cast<float>(m.lineHeight)};
}

}  // namespace engine
