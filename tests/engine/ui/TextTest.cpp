/*
 * Covers the steps from bytes to placed letters: decoding UTF-8, finding a font, rasterising
 * glyphs into cached pages and laying out lines. The glyph tests share a fixture with its own
 * GlyphCache and are skipped without a system font. They work with whichever font is found, so
 * expected widths are derived from a measured word, and caching is judged by how rasterisedCount()
 * grows. The last test fills the cache past its page limit and checks what trim() forgets.
 */
#include "engine/core/Log.h"
#include "engine/ui/CodePoints.h"
#include "engine/ui/FontFinder.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::GlyphCache;
using engine::TextLayout;

TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes) {
    // One sequence of each length, from one byte to four.
    EXPECT_EQ(engine::decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x8D"),
              (std::u32string{U'a', U'\u00e9', U'\u20ac', U'\U0001F40D'}));
    EXPECT_EQ(engine::decodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));  // cut short
    // The literal is split because a hex escape swallows all hex digits after it, and b is one.
    // The b must survive: only the lead byte is replaced, and decoding resumes at the next byte.
    EXPECT_EQ(engine::decodeUtf8("\xC3"
                                 "b"),
              (std::u32string{U'\uFFFD', U'b'}));  // not a continuation
    // 0xFF cannot occur anywhere in UTF-8.
    EXPECT_EQ(engine::decodeUtf8("\xFF"), (std::u32string{U'\uFFFD'}));
}

TEST(FontFinder, WithoutAnyFontItSaysSoInOneClearLine) {
    const auto dir = std::filesystem::temp_directory_path() / "coil-arena-no-fonts";
    std::filesystem::create_directories(dir);
    const auto conf = dir / "fonts.conf";
    // The configuration names a font directory that the test does not create, and a cache
    // directory of its own. The stream is a temporary, so the file is flushed and closed at the
    // end of this statement, before find() reads it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>"
                        << (dir / "empty").string() << "</dir>\n<cachedir>" << (dir / "cache").string()
                        << "</cachedir>\n</fontconfig>\n";
    // Has to exist before find() runs, to catch the error it logs.
    engine::LogCapture log;
    EXPECT_FALSE(engine::FontFinder::find("sans-serif", conf).has_value());
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no system font for \"sans-serif\""));
    std::filesystem::remove_all(dir);
}

class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glyphs.available()) GTEST_SKIP() << "no system font";
    }
    GlyphCache glyphs;
};

TEST_F(GlyphTest, AChangingScoreRasterisesEachDigitOnceAtASize) {
    TextLayout::layout(glyphs, U"0123456789", 32, true, 0, false, 1, TextLayout::Align::Left);
    // The baseline is taken once all ten digits are in the cache at size 32 in bold; the scores
    // below use nothing else.
    const std::size_t afterDigits = glyphs.rasterisedCount();
    for (int score = 300; score < 5000; score += 37) {
        const std::string text = std::to_string(score);
        // Copying char by char is enough here, since std::to_string gives only ASCII digits and a
        // minus sign.
        const std::u32string codes(text.begin(), text.end());
        const auto layout = TextLayout::layout(glyphs, codes, 32, true, 0, false, 1, TextLayout::Align::Left);
        for (const auto& g : layout.glyphs) glyphs.glyph(g.code, 32, true);
    }
    EXPECT_EQ(glyphs.rasterisedCount(), afterDigits) << "nothing new to rasterise";
    glyphs.glyph(U'7', 48, true);
    EXPECT_EQ(glyphs.rasterisedCount(), afterDigits + 10) << "the first digit at a new size brings all ten";
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) glyphs.glyph(digit, 48, true);
    EXPECT_EQ(glyphs.rasterisedCount(), afterDigits + 10) << "so a new digit of the score costs nothing";
    // The last argument is the outline width. Outlined digits are cached apart from plain ones,
    // and the first of them again brings all ten.
    glyphs.glyph(U'7', 48, true, 2);
    EXPECT_EQ(glyphs.rasterisedCount(), afterDigits + 20) << "and so does an outlined digit";
    glyphs.glyph(U'A', 48, true);
    EXPECT_EQ(glyphs.rasterisedCount(), afterDigits + 21) << "a letter comes alone";
    glyphs.glyph(U' ', 48, true);
    // Page -1 marks a glyph without a picture. Its advance still counts, or words would run
    // together.
    EXPECT_EQ(glyphs.glyph(U' ', 48, true).page, -1) << "a space has nothing to draw";
    EXPECT_GT(glyphs.glyph(U' ', 48, true).advance, 0.0f);
}

TEST_F(GlyphTest, AnOutlinedGlyphIsTheLetterGrownOnEverySide) {
    const auto& plain = glyphs.glyph(U'H', 40, true, 0);
    const auto& rim = glyphs.glyph(U'H', 40, true, 3);
    // A rim of 3 adds 3 on both sides, so 6 to the width and the height, while the offset moves
    // out by 3. The tolerances leave room for whole-pixel rounding.
    EXPECT_NEAR(rim.size.x, plain.size.x + 6, 2);
    EXPECT_NEAR(rim.size.y, plain.size.y + 6, 2);
    EXPECT_NEAR(rim.offset.x, plain.offset.x - 3, 1);
    EXPECT_NEAR(rim.offset.y, plain.offset.y - 3, 1);
}

TEST_F(GlyphTest, LayoutWrapsAtTheWidthKeepsLineBreaksAndAligns) {
    const int px = 30;
    // The width of one word is the unit for the boxes below, which keeps the cases independent of
    // the font.
    const float one = TextLayout::layout(glyphs, U"coins", px, true, 0, false, 1, TextLayout::Align::Left).size.x;
    struct Case {
        std::u32string text;
        float width;
        bool wrap;
        int lines;
    };
    // A box of 2.5 words holds two words and a space, so the third word wraps: 2 lines. At 1.2
    // words only one fits: 3 lines. The unbroken text is 3 words wide, and 3 / 1.2 = 2.5 also
    // needs 3 lines. A width of 0 sets no limit.
    const Case cases[] = {
        {U"coins", 0, true, 1},
        {U"coins coins coins", one * 2.5f, true, 2},
        {U"coins coins coins", one * 1.2f, true, 3},
        {U"coins coins coins", one * 1.2f, false, 1},  // no wrapping: one long line
        {U"coins\ncoins", 0, false, 2},
        {U"coins\n\ncoins", 0, false, 3},           // an empty line counts
        {U"coinscoinscoins", one * 1.2f, true, 3},  // a word wider than the box breaks between letters
    };
    for (const Case& c : cases) {
        const auto r = TextLayout::layout(glyphs, c.text, px, true, c.width, c.wrap, 1, TextLayout::Align::Left);
        EXPECT_EQ(r.lines, c.lines) << std::string(c.text.begin(), c.text.end()) << " in " << c.width;
        // Only a wrapped text with a real width has a limit to keep.
        if (c.wrap && c.width > 0) {
            EXPECT_LE(r.size.x, c.width + 0.5f);
        }
    }
    // Centred and right-aligned lines start further in by half and all of the free width.
    const float box = one * 3;
    // The box is three words wide, so two words' width is free: the centred line starts one word
    // in and the right-aligned one two words in.
    const auto left = TextLayout::layout(glyphs, U"coins", px, true, box, true, 1, TextLayout::Align::Left);
    const auto mid = TextLayout::layout(glyphs, U"coins", px, true, box, true, 1, TextLayout::Align::Center);
    const auto right = TextLayout::layout(glyphs, U"coins", px, true, box, true, 1, TextLayout::Align::Right);
    EXPECT_FLOAT_EQ(left.glyphs.front().pen.x, 0.0f);
    EXPECT_NEAR(mid.glyphs.front().pen.x, (box - one) / 2, 0.01f);
    EXPECT_NEAR(right.glyphs.front().pen.x, box - one, 0.01f);
}

TEST_F(GlyphTest, ManyTextSizesFillTheCacheAndItStartsAfreshBetweenFrames) {
    int size = 60;
    // Twenty-six letters per size, in growing sizes, until there is one page too many. The size
    // limit ends the loop if that never happens, and the ASSERT below then reports it.
    while (glyphs.pages().size() <= GlyphCache::kMaxPages && size < 2000) {
        for (char32_t c = U'A'; c <= U'Z'; ++c) glyphs.glyph(c, size, true);
        size += 12;
    }
    // glyph() may go past kMaxPages; the pages are cut back only when trim() is called.
    ASSERT_GT(glyphs.pages().size(), GlyphCache::kMaxPages) << "the cache never filled";
    const auto versionBefore = glyphs.pageVersion(0);
    const std::size_t drawnBefore = glyphs.rasterisedCount();
    const auto generationBefore = glyphs.generation();
    // The values above are read first because trim() changes the page version and the generation.
    glyphs.trim();
    EXPECT_NE(glyphs.generation(), generationBefore) << "kept layouts must be made again";
    EXPECT_EQ(glyphs.pages().size(), GlyphCache::kMaxPages);
    EXPECT_GT(glyphs.pageVersion(0), versionBefore) << "renderers must upload the emptied pages";
    // This was the first glyph drawn in the loop. It has to be drawn anew, and it lands on page 0
    // because the pages are empty again.
    EXPECT_EQ(glyphs.glyph(U'A', 60, true).page, 0);
    EXPECT_EQ(glyphs.rasterisedCount(), drawnBefore + 1) << "forgotten glyphs are drawn again";
    const auto generationAfter = glyphs.generation();
    glyphs.trim();  // not full any more: nothing is forgotten
    glyphs.glyph(U'A', 60, true);
    EXPECT_EQ(glyphs.rasterisedCount(), drawnBefore + 1);
    // An unchanged generation tells holders of kept layouts that these are still valid.
    EXPECT_EQ(glyphs.generation(), generationAfter);
}

}  // namespace
