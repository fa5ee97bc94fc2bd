#include "engine/render/WorldPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteRendererList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

struct Item {
    const SpriteRenderer* renderer;
    glm::vec3 position;
    glm::vec2 scale;    // world scale along the picture's width (x) and height (z)
    glm::vec2 forward;  // unit direction of the picture's top, on the x–z plane
};

// A simple sprite as the vertex pass needs it, so that pass reads nothing of the renderer or its object.
struct Quad {
    glm::vec2 center;   // world x–z
    glm::vec2 forward;  // unit direction of the picture's top
    glm::vec2 half;     // half the drawn width and height, world units
    SDL_Color color;
    const AtlasRegion* region;
};

// One visible sprite in the sort: its draw-order key and where its data is (a Quad, or an Item for the modes
// that make several quads).
struct Entry {
    std::uint64_t key;
    std::uint32_t index;
    bool simple;
};

// The draw order's key packed into 64 bits: layer (16), height (32, ordered as unsigned), sort order (16). The
// creation order, the last tie-breaker, comes from gathering in serial order and sorting stably.
constexpr int kPackedMin = -32768, kPackedMax = 32767;

std::uint32_t orderedBits(float height) {
    if (height == 0.0f) height = 0.0f;  // -0 and +0 are the same height
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(height);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

std::uint64_t packedKey(int layer, float height, int sortOrder) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer - kPackedMin)) << 48) |
           (static_cast<std::uint64_t>(orderedBits(height)) << 16) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(sortOrder - kPackedMin));
}

// A stable least-significant-digit radix sort by key, one byte at a time, skipping the bytes every key shares
// (layers and sort orders take few values, heights a few bytes): a handful of linear passes instead of a
// comparison sort's branches. `spare` is scratch of the same size.
void sortStably(std::vector<Entry>& entries, std::vector<Entry>& spare) {
    const std::size_t n = entries.size();
    if (n < 2) return;
    if (n <= 32) {
        for (std::size_t i = 1; i < n; ++i) {
            const Entry e = entries[i];
            std::size_t j = i;
            for (; j > 0 && entries[j - 1].key > e.key; --j) entries[j] = entries[j - 1];
            entries[j] = e;
        }
        return;
    }
    // Which bytes differ between the keys at all: only those are counted and sorted by.
    std::uint64_t varying = 0;
    const std::uint64_t first = entries[0].key;
    for (const Entry& e : entries) varying |= e.key ^ first;
    int digits[8];
    int digitCount = 0;
    for (int d = 0; d < 8; ++d) {
        if ((varying >> (8 * d)) & 0xFFu) digits[digitCount++] = d;
    }
    if (digitCount == 0) return;
    std::uint32_t counts[8][256];
    for (int k = 0; k < digitCount; ++k) std::fill(std::begin(counts[k]), std::end(counts[k]), 0u);
    for (const Entry& e : entries) {
        for (int k = 0; k < digitCount; ++k) ++counts[k][(e.key >> (8 * digits[k])) & 0xFFu];
    }
    // Grown by half at least, as a list that reached this size by push_back would be, so a frame with a few more
    // sprites than any before does not allocate again.
    if (n > spare.capacity()) spare.reserve(std::max(n, spare.capacity() + spare.capacity() / 2));
    spare.resize(n);
    Entry* from = entries.data();
    Entry* to = spare.data();
    for (int k = 0; k < digitCount; ++k) {
        const int d = digits[k];
        std::uint32_t* c = counts[k];
        std::uint32_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            const std::uint32_t here = c[b];
            c[b] = sum;
            sum += here;
        }
        for (std::size_t i = 0; i < n; ++i) to[c[(from[i].key >> (8 * d)) & 0xFFu]++] = from[i];
        std::swap(from, to);
    }
    if (from != entries.data()) entries.swap(spare);
}

// Each component's magnitude without a branch (glm::abs compares and picks).
glm::vec2 magnitudes(glm::vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

DrawTexture pageOf(const AtlasRegion& r) { return {DrawTexture::Set::Sprites, r.page}; }

// Local picture axes (right, forward) in world x–z, then to the screen.
struct Frame {
    const CameraView& view;
    glm::vec2 center;  // world x–z
    glm::vec2 right;
    glm::vec2 forward;
    glm::vec2 toScreen(glm::vec2 local) const {
        const glm::vec2 w = center + right * local.x + forward * local.y;
        return view.worldToScreen({w.x, 0.0f, w.y});
    }
};

void drawTiled(const Item& it, const CameraView& view, const SpriteAtlas& atlas, DrawList& out) {
    const SpriteRenderer& r = *it.renderer;
    const glm::vec2 half = 0.5f * r.size * it.scale;
    const float aspect = static_cast<float>(r.sprite->height) / static_cast<float>(std::max(r.sprite->width, 1));
    const glm::vec2 tile = glm::max(glm::vec2(r.tileSize, r.tileSize * aspect) * it.scale, glm::vec2(1e-3f));
    const AtlasRegion& reg = atlas.region(*r.sprite, std::max(tile.x, tile.y) * view.pixelsPerUnit());
    const Frame f{view, {it.position.x, it.position.z}, {it.forward.y, -it.forward.x}, it.forward};
    const float tileRadius = 0.5f * glm::length(tile);
    const int nx = static_cast<int>(std::ceil(2.0f * half.x / tile.x));
    const int ny = static_cast<int>(std::ceil(2.0f * half.y / tile.y));
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Tiles start at the bottom-left corner; the last row and column are cut to the square.
            const glm::vec2 lo{-half.x + i * tile.x, -half.y + j * tile.y};
            const glm::vec2 hi = glm::min(lo + tile, half);
            const glm::vec2 mid = (lo + hi) * 0.5f;
            const glm::vec2 worldMid = f.center + f.right * mid.x + f.forward * mid.y;
            if (!view.sees(worldMid, tileRadius)) continue;
            const glm::vec2 cut = (hi - lo) / tile;  // 1 for whole tiles
            const float u1 = reg.u0 + (reg.u1 - reg.u0) * cut.x;
            const float v0 = reg.v1 - (reg.v1 - reg.v0) * cut.y;  // the picture's top is toward forward
            // Whole pixels, so neighbouring tiles meet exactly whatever the renderer rounds.
            const DrawList::Corner corners[4] = {{glm::round(f.toScreen({lo.x, hi.y})), {reg.u0, v0}},
                                                 {glm::round(f.toScreen({hi.x, hi.y})), {u1, v0}},
                                                 {glm::round(f.toScreen({hi.x, lo.y})), {u1, reg.v1}},
                                                 {glm::round(f.toScreen({lo.x, lo.y})), {reg.u0, reg.v1}}};
            out.addQuad(pageOf(reg), corners, r.color);
        }
    }
}

void drawRing(const Item& it, const CameraView& view, const SpriteAtlas& atlas, DrawList& out) {
    const SpriteRenderer& r = *it.renderer;
    const float s = std::max(it.scale.x, it.scale.y);
    const float outer = 0.5f * r.size * s;
    const float inner = std::max(0.0f, outer - r.ringWidth * s);
    const float middle = 0.5f * (outer + inner);
    const int segments = std::max(8, static_cast<int>(std::ceil(2.0f * std::numbers::pi_v<float> * middle /
                                                                std::max(r.segmentLength * s, 1e-3f))));
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    const float segmentPixels = step * middle * view.pixelsPerUnit();
    const AtlasRegion& reg = atlas.region(*r.sprite, segmentPixels);
    const glm::vec2 c{it.position.x, it.position.z};
    const float cullRadius = 0.5f * step * outer + (outer - inner);
    auto at = [&](float angle, float radius) {
        const glm::vec2 w = c + radius * glm::vec2(std::cos(angle), std::sin(angle));
        return view.worldToScreen({w.x, 0.0f, w.y});
    };
    for (int k = 0; k < segments; ++k) {
        // Counter-clockwise seen from above is clockwise on screen; either way each quad takes the whole picture.
        const float a0 = k * step, a1 = (k + 1) * step;
        const float am = 0.5f * (a0 + a1);
        if (!view.sees(c + middle * glm::vec2(std::cos(am), std::sin(am)), cullRadius)) continue;
        const DrawList::Corner corners[4] = {{at(a0, outer), {reg.u0, reg.v0}},
                                             {at(a1, outer), {reg.u1, reg.v0}},
                                             {at(a1, inner), {reg.u1, reg.v1}},
                                             {at(a0, inner), {reg.u0, reg.v1}}};
        out.addQuad(pageOf(reg), corners, r.color);
    }
}

// The size factor of a pulsing sprite at a time. The phase is spread by the golden ratio over the serials, so
// renderers made one after another are far apart in phase.
float pulseFactor(const SpriteRenderer& r, double seconds) {
    const double period = std::max(static_cast<double>(r.pulsePeriod), 1e-3);
    const double phase = static_cast<double>(r.serial() % 4096u) * 0.6180339887;
    const double turns = seconds / period + phase;
    const double angle = 2.0 * std::numbers::pi * (turns - std::floor(turns));
    return 1.0f + r.pulse * static_cast<float>(std::sin(angle));
}

float boundingRadius(const Item& it) {
    const SpriteRenderer& r = *it.renderer;
    switch (r.drawMode) {
        case SpriteRenderer::DrawMode::Simple: {
            const float longest = static_cast<float>(std::max({r.sprite->width, r.sprite->height, 1}));
            const glm::vec2 half = 0.5f * r.size * it.scale *
                                   glm::vec2(static_cast<float>(r.sprite->width),
                                             static_cast<float>(r.sprite->height)) /
                                   longest;
            return glm::length(half);
        }
        case SpriteRenderer::DrawMode::Tiled: return glm::length(0.5f * r.size * it.scale);
        case SpriteRenderer::DrawMode::Ring: return 0.5f * r.size * std::max(it.scale.x, it.scale.y);
    }
    return 0.0f;
}

}  // namespace

WorldPass::Stats WorldPass::build(const SpriteRendererList& renderers, const CameraView& view, const SpriteAtlas& atlas,
                                  DrawList& out, double seconds) {
    Stats stats;
    // Kept from frame to frame (per thread), with room for a busy view from the first frame on, so a frame
    // allocates nothing.
    struct Lists {
        std::vector<Item> items;  // the few sprites drawn as several quads
        std::vector<Quad> quads;
        std::vector<Entry> order;
        std::vector<Entry> spare;
        std::vector<const SpriteRenderer*> drawn;  // by gathering order, for the wide sort
        Lists() {
            constexpr std::size_t kSprites = 4096, kMultiQuad = 256;
            items.reserve(kMultiQuad);
            quads.reserve(kSprites);
            order.reserve(kSprites);
            spare.reserve(kSprites);
            drawn.reserve(kSprites);
        }
    };
    static thread_local Lists lists;
    std::vector<Item>& items = lists.items;
    std::vector<Quad>& quads = lists.quads;
    std::vector<Entry>& order = lists.order;
    std::vector<Entry>& spare = lists.spare;
    std::vector<const SpriteRenderer*>& drawn = lists.drawn;
    items.clear();
    quads.clear();
    order.clear();
    drawn.clear();
    bool packable = true;
    // Sprites of one picture drawn at one size ask the atlas the same question: the last answer is kept.
    const Sprite* lastSprite = nullptr;
    float lastPixels = -1.0f;
    const AtlasRegion* lastRegion = nullptr;
    const float ppu = view.pixelsPerUnit();
    for (const SpriteRenderer* r : renderers.all()) {
        if (!r || !r->enabled() || !r->sprite || r->color.a <= 0.0f) continue;
        const GameObject& object = r->gameObject();
        if (!object.activeInHierarchy() || object.isDestroyed()) continue;
        ++stats.considered;
        const Transform& t = object.transform();
        const glm::vec3 position = t.position();
        const glm::vec3 scale3 = t.lossyScale();
        glm::vec2 scale{std::fabs(scale3.x), std::fabs(scale3.z)};
        const glm::vec2 center{position.x, position.z};
        const bool simple = r->drawMode == SpriteRenderer::DrawMode::Simple;
        glm::vec2 half{0.0f};
        if (simple) {
            const glm::vec2 picture(static_cast<float>(r->sprite->width), static_cast<float>(r->sprite->height));
            const float longest = static_cast<float>(std::max({r->sprite->width, r->sprite->height, 1}));
            if (r->pulse != 0.0f) {
                // Most of a field of pulsing food is out of view: a bound on the breathing culls it before the
                // sine is taken.
                const glm::vec2 calm = magnitudes(0.5f * r->size * scale * picture / longest);
                const float bound = (calm.x + calm.y) * (1.0f + std::abs(r->pulse)) * 1.001f + 1e-4f;
                if (!view.sees(center, bound)) continue;
                scale *= pulseFactor(*r, seconds);
            }
            half = 0.5f * r->size * scale * picture / longest;
            // The picture's reach lies between its longer half side and the sum of both: only a sprite near the
            // view's edge needs the square root.
            const glm::vec2 reach = magnitudes(half);
            if (!view.sees(center, std::max(reach.x, reach.y)) &&
                (!view.sees(center, reach.x + reach.y) || !view.sees(center, glm::length(half)))) {
                continue;
            }
        } else {
            Item probe{r, position, scale, {0.0f, 1.0f}};
            if (r->pulse != 0.0f) probe.scale *= pulseFactor(*r, seconds);
            if (!view.sees(center, boundingRadius(probe))) continue;
            scale = probe.scale;
        }
        // The picture's top on the plane: the x and z of the world rotation applied to (0, 0, 1), by the same
        // products and sums the full rotation of a vector takes (the y and the terms that are zero left out).
        const glm::quat q = t.rotation();
        glm::vec2 forward{(q.y * q.w + q.x * q.z) * 2.0f, 1.0f + (-(q.x * q.x) - q.y * q.y) * 2.0f};
        const float length = glm::length(forward);
        forward = length > 1e-6f ? forward / length : glm::vec2(0.0f, 1.0f);

        Entry entry{0, 0, simple};
        if (r->sortingLayer < kPackedMin || r->sortingLayer > kPackedMax || r->sortOrder < kPackedMin ||
            r->sortOrder > kPackedMax) {
            packable = false;
        } else {
            entry.key = packedKey(r->sortingLayer, position.y, r->sortOrder);
        }
        if (simple) {
            const float screenPixels = 2.0f * std::max(half.x, half.y) * ppu;
            if (r->sprite != lastSprite || screenPixels != lastPixels) {
                lastSprite = r->sprite;
                lastPixels = screenPixels;
                lastRegion = &atlas.region(*r->sprite, screenPixels);
            }
            entry.index = static_cast<std::uint32_t>(quads.size());
            quads.push_back({center, forward, half, DrawList::toSdl(r->color), lastRegion});
        } else {
            entry.index = static_cast<std::uint32_t>(items.size());
            items.push_back({r, position, scale, forward});
        }
        order.push_back(entry);
        drawn.push_back(r);
    }
    if (packable) {
        sortStably(order, spare);
    } else {
        // A layer or sort order too large to pack: the same order from a comparison of the whole key.
        struct Wide {
            int layer;
            float height;
            int sortOrder;
            std::uint32_t at;  // gathering (serial) order
        };
        static thread_local std::vector<Wide> wide;
        wide.clear();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const SpriteRenderer* r = drawn[i];
            wide.push_back({r->sortingLayer, r->gameObject().transform().position().y, r->sortOrder,
                            static_cast<std::uint32_t>(i)});
        }
        std::sort(wide.begin(), wide.end(), [](const Wide& a, const Wide& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.height != b.height) return a.height < b.height;
            if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
            return a.at < b.at;
        });
        spare.clear();
        for (const Wide& w : wide) spare.push_back(order[w.at]);
        order.swap(spare);
    }

    // One pass in draw order: runs of simple sprites on one atlas page are written straight into the list.
    for (std::size_t i = 0; i < order.size();) {
        if (!order[i].simple) {
            const Item& it = items[order[i].index];
            switch (it.renderer->drawMode) {
                case SpriteRenderer::DrawMode::Simple: break;
                case SpriteRenderer::DrawMode::Tiled: drawTiled(it, view, atlas, out); break;
                case SpriteRenderer::DrawMode::Ring: drawRing(it, view, atlas, out); break;
            }
            ++i;
            continue;
        }
        const int page = quads[order[i].index].region->page;
        std::size_t end = i + 1;
        while (end < order.size() && order[end].simple && quads[order[end].index].region->page == page) ++end;
        SDL_Vertex* v = out.appendQuads({DrawTexture::Set::Sprites, page}, static_cast<int>(end - i));
        for (; v && i < end; ++i, v += 4) {
            const Quad& q = quads[order[i].index];
            const AtlasRegion& reg = *q.region;
            const Frame f{view, q.center, {q.forward.y, -q.forward.x}, q.forward};
            const glm::vec2 p0 = f.toScreen({-q.half.x, q.half.y});
            const glm::vec2 p1 = f.toScreen({q.half.x, q.half.y});
            const glm::vec2 p2 = f.toScreen({q.half.x, -q.half.y});
            const glm::vec2 p3 = f.toScreen({-q.half.x, -q.half.y});
            v[0] = SDL_Vertex{{p0.x, p0.y}, q.color, {reg.u0, reg.v0}};
            v[1] = SDL_Vertex{{p1.x, p1.y}, q.color, {reg.u1, reg.v0}};
            v[2] = SDL_Vertex{{p2.x, p2.y}, q.color, {reg.u1, reg.v1}};
            v[3] = SDL_Vertex{{p3.x, p3.y}, q.color, {reg.u0, reg.v1}};
        }
        i = end;
    }
    stats.drawn = order.size();
    return stats;
}

}  // namespace engine
