/*
 * Checks that KeptTextLayout returns what a direct TextLayout::layout call returns, and lays text
 * out again only when something it depends on has changed. kept() and fresh() send one set of
 * Inputs down the two paths, and expectSame() compares what comes back. Equal results cannot show
 * whether a layout was reused, so the tests read layoutCount() as well. Without a system font the
 * fixture skips its tests.
 */
#include "engine/ui/CodePoints.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/KeptTextLayout.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GlyphCache;
using engine::KeptTextLayout;
using engine::TextLayout;

// These defaults are where the changes below start from, so a changed value has to differ from its
// default: bold starts true because the change sets it to false.
struct Inputs {
    std::string text = "coins coins coins";
    int px = 30;
    bool bold = true;
    float width = 120.0f;
    bool wrap = true;
    float lineSpacing = 1.0f;
    TextLayout::Align align = TextLayout::Align::Center;
};

const TextLayout::Result& kept(KeptTextLayout& k, GlyphCache& g, const Inputs& in) {
    return k.get(g, in.text, in.px, in.bold, in.width, in.wrap, in.lineSpacing, in.align);
}

TextLayout::Result fresh(GlyphCache& g, const Inputs& in) {
    return TextLayout::layout(g, engine::decodeUtf8(in.text), in.px, in.bold, in.width, in.wrap, in.lineSpacing,
                              in.align);
}

void expectSame(const TextLayout::Result& a, const TextLayout::Result& b, const std::string& what) {
    EXPECT_EQ(a.lines, b.lines) << what;
    EXPECT_EQ(a.size, b.size) << what;
    // An ASSERT, because the loop indexes both lists with the length of a. It leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << what;
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].code, b.glyphs[i].code) << what << ", glyph " << i;
        EXPECT_EQ(a.glyphs[i].pen, b.glyphs[i].pen) << what << ", glyph " << i;
    }
}

class KeptLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glyphs.available()) GTEST_SKIP() << "no system font";
    }
    GlyphCache glyphs;
};

TEST_F(KeptLayout, AnUnchangedTextIsLaidOutOnceAndEveryInputItDependsOnLaysItOutAgain) {
    struct Change {
        const char* what;
        void (*apply)(Inputs&);
    };
    const Change changes[] = {
        {"a longer text", [](Inputs& in) { in.text = "coins coins coins coins coins\ncoins"; }},
        {"a shorter text", [](Inputs& in) { in.text = "1"; }},
        {"an empty text", [](Inputs& in) { in.text.clear(); }},
        {"text with letters beyond ASCII", [](Inputs& in) { in.text = "caf\xC3\xA9 \xE2\x82\xAC"; }},
        {"the letter size", [](Inputs& in) { in.px = 44; }},
        {"regular letters", [](Inputs& in) { in.bold = false; }},
        {"a narrower box", [](Inputs& in) { in.width = 60.0f; }},
        {"no box width", [](Inputs& in) { in.width = 0.0f; }},
        {"no wrapping", [](Inputs& in) { in.wrap = false; }},
        {"the line spacing", [](Inputs& in) { in.lineSpacing = 1.5f; }},
        {"left alignment", [](Inputs& in) { in.align = TextLayout::Align::Left; }},
        {"right alignment", [](Inputs& in) { in.align = TextLayout::Align::Right; }},
    };
    KeptTextLayout k;
    Inputs in;
    expectSame(kept(k, glyphs, in), fresh(glyphs, in), "first");
    for (int i = 0; i < 5; ++i) kept(k, glyphs, in);
    EXPECT_EQ(k.layoutCount(), 1u) << "the same inputs reuse the layout";
    std::uint64_t layouts = k.layoutCount();
    // The changes pile up in one Inputs, so an entry has to differ from the state its predecessors
    // left, not just from the defaults. Twelve entries take the count from 1 to 13.
    for (const Change& c : changes) {
        c.apply(in);
        expectSame(kept(k, glyphs, in), fresh(glyphs, in), c.what);
        // The increment also sets the number expected after the repeat below, which must not lay
        // out again.
        EXPECT_EQ(k.layoutCount(), ++layouts) << c.what;
        kept(k, glyphs, in);
        EXPECT_EQ(k.layoutCount(), layouts) << c.what << ", asked again";
    }
}

TEST_F(KeptLayout, AnotherGlyphCacheLaysItOutAgain) {
    GlyphCache other;
    KeptTextLayout k;
    const Inputs in;
    kept(k, glyphs, in);
    // The inputs are equal, so only the change of cache can cause the second layout.
    expectSame(kept(k, other, in), fresh(other, in), "other cache");
    EXPECT_EQ(k.layoutCount(), 2u);
}

}  // namespace
