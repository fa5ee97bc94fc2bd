/*
 * Builds the atlas pages from the sprite registry and answers which stored picture to use for a
 * given drawn size. update makes a chain of halved levels for every sprite, bleeds colour into
 * their transparent edges, packs them all with padding and records a region for each. region and
 * levelCount then only look up what the last update recorded. The pictures and their owners are
 * two parallel lists, and the order they are filled in decides the order of the levels.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Sprites.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kMinLevelSide = 8;
// Each pass carries colour one pixel further out, so at most four pixels around a visible edge are
// filled.
constexpr int kBleedPasses = 4;

// Half the size, each pixel the alpha-weighted mean of the 2×2 block it covers (so transparent pixels do not
// darken the edges).
Pixmap halve(const Pixmap& src) {
    // Odd sides round up so that no row or column is lost: a width of 5 gives 3, and the last
    // output column reads source column 4 twice through the clamp below.
    Pixmap out(std::max(1, (src.width + 1) / 2), std::max(1, (src.height + 1) / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(2 * x + dx, src.width - 1), sy = std::min(2 * y + dy, src.height - 1);
                    const std::uint32_t p = src.get(sx, sy);
                    const unsigned pa = Pixmap::alpha(p);
                    r += Pixmap::red(p) * pa;
                    g += Pixmap::green(p) * pa;
                    b += Pixmap::blue(p) * pa;
                    a += pa;
                    ++n;
                }
            }
            if (a == 0) {
                out.set(x, y, 0);
                continue;
            }
            // One opaque red pixel among three transparent ones gives red 255 * 255 / 255 = 255
            // and alpha (255 + 2) / 4 = 64: the colour stays full and only the coverage drops.
            out.set(x, y,
                    Pixmap::rgba(std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a),
                                 std::uint8_t((a + n / 2) / n)));
        }
    }
    return out;
}

// Gives fully transparent pixels next to visible ones the colour of their neighbours (alpha stays 0), so that
// filtering across an edge blends toward the edge's colour instead of toward black.
void bleed(Pixmap& p) {
    std::vector<std::uint8_t> known(p.pixels.size());
    for (std::size_t i = 0; i < p.pixels.size(); ++i) known[i] = Pixmap::alpha(p.pixels[i]) > 0;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Newly filled pixels are marked in next and become sources only in the following pass.
        // Reading known while writing next keeps the result independent of the scan direction.
        std::vector<std::uint8_t> next = known;
        bool changed = false;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(p.width) + std::size_t(x);
                if (known[i]) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (!p.contains(nx, ny)) continue;
                        const std::size_t j = std::size_t(ny) * std::size_t(p.width) + std::size_t(nx);
                        if (!known[j]) continue;
                        r += Pixmap::red(p.pixels[j]);
                        g += Pixmap::green(p.pixels[j]);
                        b += Pixmap::blue(p.pixels[j]);
                        ++n;
                    }
                }
                if (n == 0) continue;
                p.pixels[i] = Pixmap::rgba(std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 0);
                next[i] = 1;
                changed = true;
            }
        }
        known.swap(next);
        if (!changed) break;
    }
}

// Copies the picture with its top-left at (x, y) and fills the padding around it: with its edge pixels, or with
// the opposite edge along an axis it repeats on.
void place(Pixmap& page, const Pixmap& src, int x, int y, int pad, SpriteRepeat repeat) {
    // The remainder keeps the sign of v in C++, so n is added before the second one: for v = -1
    // and n = 8 this gives -1, then 7, the opposite edge. n must not be 0.
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    for (int sy = -pad; sy < src.height + pad; ++sy) {
        const int cy = repeat.y ? wrap(sy, src.height) : std::clamp(sy, 0, src.height - 1);
        for (int sx = -pad; sx < src.width + pad; ++sx) {
            const int cx = repeat.x ? wrap(sx, src.width) : std::clamp(sx, 0, src.width - 1);
            page.set(x + sx, y + sy, src.pixels[std::size_t(cy) * std::size_t(src.width) + std::size_t(cx)]);
        }
    }
}

}  // namespace

bool SpriteAtlas::update(const Sprites& sprites, int maxPageSize) {
    // Only the registry's version is compared, so a different maxPageSize alone does not cause a
    // rebuild. After a rebuild, references from region() and white() no longer describe the old
    // pages.
    if (builtFrom_ == sprites.version()) return false;
    builtFrom_ = sprites.version();
    ++generation_;

    // Every level of every sprite, plus the white patch, as one list of pictures to place.
    std::vector<Pixmap> pictures;
    std::vector<std::pair<int, int>> owner;                         // (sprite id or -1 for white, level)
    pictures.emplace_back(8, 8, Pixmap::rgba(255, 255, 255, 255));  // first, so it exists for what does not fit
    owner.emplace_back(-1, 0);
    for (std::size_t id = 0; id < sprites.count(); ++id) {
        const Sprite& sprite = sprites.byId(static_cast<int>(id));
        Pixmap level = sprites.pixels(sprite);
        // An empty picture becomes one transparent pixel, so each sprite id has at least one level
        // and place never wraps or clamps against a zero size.
        if (level.width <= 0 || level.height <= 0) level = Pixmap(1, 1, 0);
        for (int l = 0;; ++l) {
            Pixmap next;
            // Halving goes on until the longer side is 8 or less: a 32×16 sprite is stored as
            // 32×16, 16×8 and 8×4.
            const bool more = std::max(level.width, level.height) > kMinLevelSide;
            // Has to happen before level is moved into the list below, which leaves it without its
            // pixels.
            if (more) next = halve(level);
            // bleed looks for neighbours inside the picture only, not across the seam of a
            // repeating one.
            if (!sprite.repeat.x && !sprite.repeat.y) bleed(level);
            pictures.push_back(std::move(level));
            owner.emplace_back(static_cast<int>(id), l);
            if (!more) break;
            level = std::move(next);
        }
    }
    std::vector<glm::ivec2> sizes;
    sizes.reserve(pictures.size());
    // Padding is counted on both sides here, and the packed position is shifted by kPadding below
    // to reach the picture itself.
    for (const Pixmap& p : pictures) sizes.emplace_back(p.width + 2 * kPadding, p.height + 2 * kPadding);
    const int pageSize = AtlasPacker::choosePageSize(sizes, 256, maxPageSize);
    int pageCount = 0;
    const auto placements = AtlasPacker::pack(sizes, pageSize, pageCount);

    pages_.assign(static_cast<std::size_t>(pageCount), Pixmap(pageSize, pageSize, 0));
    levels_.assign(sprites.count(), {});
    const float inv = 1.0f / static_cast<float>(pageSize);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Pixmap& p = pictures[i];
        const auto& at = placements[i];
        AtlasRegion region;
        if (at.page < 0) {
            log::error("sprite atlas: a {}x{} picture does not fit a {} pixel page; it is drawn white", p.width,
                       p.height, pageSize);
            region = white_;
        } else {
            const int x = at.x + kPadding, y = at.y + kPadding;
            const SpriteRepeat repeat = owner[i].first < 0 ? SpriteRepeat{} : sprites.byId(owner[i].first).repeat;
            place(pages_[static_cast<std::size_t>(at.page)], p, x, y, kPadding, repeat);
            // The coordinates leave the padding out: an 8 pixel wide picture packed at x = 0 of a
            // 256 pixel page covers 2/256 to 10/256.
            region = {at.page, x * inv, y * inv, (x + p.width) * inv, (y + p.height) * inv, p.width, p.height};
        }
        if (owner[i].first < 0) {
            // Sample well inside the patch so filtering never reaches its padding.
            const float cx = (region.u0 + region.u1) * 0.5f, cy = (region.v0 + region.v1) * 0.5f;
            // One pixel to each side of the centre: for a patch covering 2/256 to 10/256 this is
            // 5/256 to 7/256.
            white_ = {region.page, cx - inv, cy - inv, cx + inv, cy + inv, 2, 2};
        } else {
            // Pictures were listed by sprite and then by level, so appending keeps level 0 first,
            // as region() expects.
            levels_[static_cast<std::size_t>(owner[i].first)].push_back(region);
        }
    }
    return true;
}

const AtlasRegion& SpriteAtlas::region(const Sprite& sprite, float screenPixels) const {
    // A sprite registered after the last update has no levels yet and is drawn white until the
    // next one.
    if (sprite.id < 0 || static_cast<std::size_t>(sprite.id) >= levels_.size() || levels_[sprite.id].empty()) {
        return white_;
    }
    const auto& levels = levels_[static_cast<std::size_t>(sprite.id)];
    if (screenPixels <= 0.0f) return levels.front();
    std::size_t chosen = 0;
    // Levels shrink along the list, so the search stops at the first one too small. With longer
    // sides 128, 64, 32, 16 and 8, a request for 40 picks 64, and one for 200 stays at 128 and is
    // enlarged.
    for (std::size_t l = 1; l < levels.size(); ++l) {
        if (static_cast<float>(std::max(levels[l].width, levels[l].height)) < screenPixels) break;
        chosen = l;
    }
    return levels[chosen];
}

int SpriteAtlas::levelCount(const Sprite& sprite) const {
    if (sprite.id < 0 || static_cast<std::size_t>(sprite.id) >= levels_.size()) return 0;
    return static_cast<int>(levels_[static_cast<std::size_t>(sprite.id)].size());
}

}  // namespace engine
