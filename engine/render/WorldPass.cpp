#include "engine/render/WorldPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteRendererList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct Item {
    const SpriteRenderer* renderer;
    glm::vec3 position;
    glm::vec2 scale;    // world scale along the picture's width (x) and height (z)
    glm::vec2 forward;  // unit direction of the picture's top, on the x–z plane
};

// What the draw order is decided on: layer, height, sort order, then creation order (serials are unique).
struct SortKey {
    int layer;
    float height;
    int sortOrder;
    std::uint64_t serial;
    std::uint32_t item;
};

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

void drawSimple(const Item& it, const CameraView& view, const SpriteAtlas& atlas, DrawList& out) {
    const SpriteRenderer& r = *it.renderer;
    const float longest = static_cast<float>(std::max({r.sprite->width, r.sprite->height, 1}));
    const glm::vec2 half = 0.5f * r.size * it.scale *
                           glm::vec2(static_cast<float>(r.sprite->width), static_cast<float>(r.sprite->height)) / longest;
    const float screenPixels = 2.0f * std::max(half.x, half.y) * view.pixelsPerUnit();
    const AtlasRegion& reg = atlas.region(*r.sprite, screenPixels);
    const Frame f{view, {it.position.x, it.position.z}, {it.forward.y, -it.forward.x}, it.forward};
    const DrawList::Corner corners[4] = {{f.toScreen({-half.x, half.y}), {reg.u0, reg.v0}},
                                         {f.toScreen({half.x, half.y}), {reg.u1, reg.v0}},
                                         {f.toScreen({half.x, -half.y}), {reg.u1, reg.v1}},
                                         {f.toScreen({-half.x, -half.y}), {reg.u0, reg.v1}}};
    out.addQuad(pageOf(reg), corners, r.color);
}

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
                                   glm::vec2(static_cast<float>(r.sprite->width), static_cast<float>(r.sprite->height)) /
                                   longest;
            return glm::length(half);
        }
        case SpriteRenderer::DrawMode::Tiled: return glm::length(0.5f * r.size * it.scale);
        case SpriteRenderer::DrawMode::Ring: return 0.5f * r.size * std::max(it.scale.x, it.scale.y);
    }
    return 0.0f;
}

}  // namespace

WorldPass::Stats WorldPass::build(const SpriteRendererList& renderers, const CameraView& view,
                                  const SpriteAtlas& atlas, DrawList& out, double seconds) {
    Stats stats;
    // Kept from frame to frame (per thread), so a frame allocates nothing once the lists have grown.
    static thread_local std::vector<Item> items;
    static thread_local std::vector<SortKey> order;
    items.clear();
    order.clear();
    for (const SpriteRenderer* r : renderers.all()) {
        if (!r || !r->enabled() || !r->sprite || r->color.a <= 0.0f) continue;
        const GameObject& object = r->gameObject();
        if (!object.activeInHierarchy() || object.isDestroyed()) continue;
        ++stats.considered;
        const Transform& t = object.transform();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        const glm::vec3 ahead = t.forward();
        glm::vec2 forward{ahead.x, ahead.z};
        const float length = glm::length(forward);
        forward = length > 1e-6f ? forward / length : glm::vec2(0.0f, 1.0f);
        Item item{r, t.position(), {scale.x, scale.z}, forward};
        if (r->pulse != 0.0f) item.scale *= pulseFactor(*r, seconds);
        if (!view.sees({item.position.x, item.position.z}, boundingRadius(item))) continue;
        order.push_back({r->sortingLayer, item.position.y, r->sortOrder, r->serial(), static_cast<std::uint32_t>(items.size())});
        items.push_back(item);
    }
    // The keys alone are sorted: comparing reads no renderer and moving an entry copies 32 bytes.
    std::sort(order.begin(), order.end(), [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.height != b.height) return a.height < b.height;
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        return a.serial < b.serial;
    });
    for (const SortKey& key : order) {
        const Item& it = items[key.item];
        switch (it.renderer->drawMode) {
            case SpriteRenderer::DrawMode::Simple: drawSimple(it, view, atlas, out); break;
            case SpriteRenderer::DrawMode::Tiled: drawTiled(it, view, atlas, out); break;
            case SpriteRenderer::DrawMode::Ring: drawRing(it, view, atlas, out); break;
        }
    }
    stats.drawn = items.size();
    return stats;
}

}  // namespace engine
