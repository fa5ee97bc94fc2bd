#include "engine/ui/GlyphCache.h"

#include "engine/core/Log.h"
#include "engine/services/GameFiles.h"
#include "engine/ui/FontFinder.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    const auto [code, size, bold, outline] = k;
    // Mixed in 64 bits whatever size_t is (the browser's is 32 bits, where a shift by 40 is undefined), then
    // folded into size_t.
    const std::uint64_t h = (std::uint64_t(code) * 1315423911u) ^ (std::uint64_t(size) << 20) ^
                            (std::uint64_t(bold) << 31) ^ (std::uint64_t(outline) << 40);
    return static_cast<std::size_t>(h ^ (h >> 32));
}

GlyphCache::GlyphCache() : generation_(nextGeneration()) {
    glyphs_.reserve(kExpectedGlyphs);
    // The game's own copies first, so the letters look the same on every machine; the system's otherwise.
    auto regular = GameFiles::find(kOwnRegular);
    if (!regular) regular = FontFinder::find("sans-serif");
    auto bold = GameFiles::find(kOwnBold);
    if (!bold && regular) bold = FontFinder::find("sans-serif:bold");
    if (regular) files_[0] = *regular;
    files_[1] = bold ? *bold : files_[0];
    if (TTF_Init() != 0) {
        log::error("SDL_ttf could not start: {}; text will not be drawn", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    available_ = regular.has_value();
}

GlyphCache::GlyphCache(std::filesystem::path regular, std::filesystem::path bold) : generation_(nextGeneration()) {
    glyphs_.reserve(kExpectedGlyphs);
    files_[0] = std::move(regular);
    files_[1] = std::move(bold);
    if (TTF_Init() != 0) {
        log::error("SDL_ttf could not start: {}; text will not be drawn", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    available_ = true;
}

void GlyphCache::trim() {
    if (!full_) return;
    full_ = false;
    generation_ = nextGeneration();
    pages_.resize(std::min(pages_.size(), kMaxPages));
    shelves_.resize(pages_.size(), ShelfAllocator(kPageSize));
    versions_.resize(pages_.size());
    glyphs_.clear();
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    fonts_.clear();
    // The pages keep their places (renderers hold textures for them), emptied, with new versions.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        std::fill(pages_[i].pixels.begin(), pages_[i].pixels.end(), 0u);
        shelves_[i] = ShelfAllocator(kPageSize);
        ++versions_[i];
    }
    log::info("glyph cache: full after many text sizes; starting afresh");
}

GlyphCache::~GlyphCache() {
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* GlyphCache::font(int pixelSize, bool bold, int outline) {
    if (!available_) return nullptr;
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::filesystem::path& file = files_[bold ? 1 : 0];
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!f) {
        log::error("cannot open the font {} at {} pixels: {}; text will not be drawn", file.string(), pixelSize,
                   TTF_GetError());
        available_ = false;
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(f, 1);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    fonts_.emplace(key, f);
    return f;
}

GlyphCache::Metrics GlyphCache::metrics(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f) return {};
    return {TTF_FontAscent(f), TTF_FontLineSkip(f)};
}

float GlyphCache::kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right));
}

const GlyphCache::Glyph& GlyphCache::glyph(char32_t code, int pixelSize, bool bold, int outline) {
    const Key key{code, pixelSize, bold, outline};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (code >= U'0' && code <= U'9') {
        // A counter that shows one digit at a size soon shows the others: the first brings all ten, so a score
        // or a clock rasterises nothing (and allocates nothing) when a new digit turns up mid-match.
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            const Key sibling{digit, pixelSize, bold, outline};
            if (digit != code && !glyphs_.contains(sibling)) {
                glyphs_.emplace(sibling, rasterise(digit, pixelSize, bold, outline));
            }
        }
    }
    return glyphs_.emplace(key, rasterise(code, pixelSize, bold, outline)).first->second;
}

GlyphCache::Glyph GlyphCache::rasterise(char32_t code, int pixelSize, bool bold, int outline) {
    Glyph g;
    TTF_Font* plain = font(pixelSize, bold, 0);
    TTF_Font* f = font(pixelSize, bold, outline);
    if (!plain || !f) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(plain, code, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return g;
    ++rasterised_;

    // Keep only the part that has ink; remember where it sat in SDL_ttf's glyph box.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (bytes[y * rgba->pitch + x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0) {
        Pixmap ink(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const std::uint8_t a = bytes[y * rgba->pitch + x * 4 + 3];
                ink.set(x - x0, y - y0, Pixmap::rgba(255, 255, 255, a));
            }
        }
        // SDL_ttf starts its box at the pen, or further left for a glyph that reaches behind it.
        g.offset = {x0 + std::min(0, minx), y0};
        g.size = {ink.width, ink.height};
        if (outline > 0) {
            // The rim grows the letter evenly on every side: centre it on the plain letter.
            const Glyph& plainGlyph = glyph(code, pixelSize, bold, 0);
            g.offset = plainGlyph.offset - (g.size - plainGlyph.size) / 2;
        }
        place(ink, g);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

bool GlyphCache::place(const Pixmap& picture, Glyph& glyph) {
    constexpr int kGap = 1;
    glm::ivec2 at;
    std::size_t page = 0;
    for (; page < shelves_.size(); ++page) {
        if (shelves_[page].allocate(picture.width + kGap, picture.height + kGap, at)) break;
    }
    if (page == shelves_.size()) {
        // Still placed (this frame must draw it); the cache starts afresh before the next frame.
        if (pages_.size() >= kMaxPages) full_ = true;
        shelves_.emplace_back(kPageSize);
        pages_.emplace_back(kPageSize, kPageSize, 0);
        versions_.push_back(0);
        if (!shelves_.back().allocate(picture.width + kGap, picture.height + kGap, at)) return false;
    }
    Pixmap& target = pages_[page];
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) target.set(at.x + x, at.y + y, picture.get(x, y));
    }
    ++versions_[page];
    const float inv = 1.0f / kPageSize;
    glyph.page = static_cast<int>(page);
    glyph.uv0 = glm::vec2(at) * inv;
    glyph.uv1 = glm::vec2(at + glm::ivec2(picture.width, picture.height)) * inv;
    return true;
}

}  // namespace engine
