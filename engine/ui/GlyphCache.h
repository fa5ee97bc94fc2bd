#pragma once
// Letters rasterised once per size and kept on a few large pictures, so changing text (a score every frame) only
// places quads: a letter is drawn by SDL_ttf the first time it is needed at a size, never again (a digit brings
// all ten digits at its size).
// Glyphs are white; the text's colour tints them when drawn. Outlined glyphs (a rim of some pixels) are kept
// apart from plain ones.
#include "engine/render/AtlasPacker.h"
#include "engine/render/Pixmap.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphCache {
public:
    static constexpr int kPageSize = 1024;
    // Every window size brings its own letter sizes; past this many pages the cache starts afresh.
    static constexpr std::size_t kMaxPages = 8;

    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        glm::vec2 uv0{0.0f};
        glm::vec2 uv1{0.0f};
        glm::ivec2 size{0};    // pixels
        glm::ivec2 offset{0};  // from the pen position on the line's top edge to the picture's top left
        float advance = 0.0f;  // how far the pen moves
    };
    struct Metrics {
        int ascent = 0;
        int lineHeight = 0;  // from one baseline to the next
    };

    // The game's own fonts, under its files folder (see GameFiles; the build and the install put them there).
    static constexpr const char* kOwnRegular = "fonts/sans.ttf";
    static constexpr const char* kOwnBold = "fonts/sans-bold.ttf";

    // Uses the game's own fonts, or where they are missing the regular and bold system fonts (see FontFinder);
    // without any font available() is false.
    GlyphCache();
    // Uses these font files instead of asking fontconfig.
    GlyphCache(std::filesystem::path regular, std::filesystem::path bold);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    bool available() const { return available_; }

    const Glyph& glyph(char32_t code, int pixelSize, bool bold, int outline = 0);
    Metrics metrics(int pixelSize, bool bold);
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold);

    const std::vector<Pixmap>& pages() const { return pages_; }
    // Changes whenever a page gets new glyphs, so a renderer knows to upload it again.
    std::uint64_t pageVersion(std::size_t page) const { return versions_.at(page); }
    // How many glyphs have been rasterised so far (tests check that repeated text costs nothing).
    std::size_t rasterisedCount() const { return rasterised_; }
    // Between frames: forgets every glyph and font once the pages are full, so that resizing a window again and
    // again cannot grow the cache without end. Glyph handles from before are no longer valid.
    void trim();
    // Differs between caches and changes at every trim(): layouts made with other glyphs are not to be reused.
    std::uint64_t generation() const { return generation_; }

private:
    // Buckets for this many glyphs are made at once, so adding a glyph mid-match never rehashes the table.
    static constexpr std::size_t kExpectedGlyphs = 4096;
    using Key = std::tuple<char32_t, int, bool, int>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    TTF_Font* font(int pixelSize, bool bold, int outline);
    Glyph rasterise(char32_t code, int pixelSize, bool bold, int outline);
    bool place(const Pixmap& picture, Glyph& glyph);

    std::filesystem::path files_[2];
    bool available_ = false;
    bool ttfStarted_ = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<Pixmap> pages_;
    std::vector<ShelfAllocator> shelves_;
    std::vector<std::uint64_t> versions_;
    std::size_t rasterised_ = 0;
    bool full_ = false;
    std::uint64_t generation_;
};

}  // namespace engine
