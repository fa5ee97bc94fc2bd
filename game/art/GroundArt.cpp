#include "game/art/GroundArt.h"

#include "game/art/ArtKit.h"
#include "game/art/ArtRandom.h"
#include "game/art/Noise.h"

#include <cmath>

namespace {

constexpr float tileSize = static_cast<float>(GroundArt::size);

// Draws a small shape at (x, y) and at its copies one tile away, so shapes crossing an edge wrap around.
template <class Draw>
void wrapped(float x, float y, float reach, const Draw& draw) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const float px = x + static_cast<float>(dx) * tileSize, py = y + static_cast<float>(dy) * tileSize;
            if (px + reach < 0 || py + reach < 0 || px - reach > tileSize || py - reach > tileSize) continue;
            draw(px, py);
        }
    }
}

}  // namespace

engine::Pixmap GroundArt::ground(int index) {
    switch (index) {
        case 0: return hexGrid();
        case 1: return stoneTiles();
        case 2: return meadow();
        default: return starfield();
    }
}

engine::Pixmap GroundArt::hexGrid() {
    Raster raster(size, size);
    // Pointy-top hexagons, 8 across and 10 rows (5 pairs) down: the lattice is squashed vertically by a few
    // percent so that it repeats exactly on the 256-pixel tile.
    constexpr int cols = 8, rowPairs = 5;
    const float cellW = tileSize / static_cast<float>(cols);         // distance between centres in a row
    const float rowH = tileSize / static_cast<float>(rowPairs * 2);  // distance between rows
    const Noise noise(4, 17);
    raster.paintAll([&](float x, float y) {
        // Nearest centre among the two interleaved rectangular lattices.
        auto nearest = [&](float ox, float oy, float& bx, float& by) {
            const float i = std::round((x - ox) / cellW), j = std::round((y - oy) / (2.0f * rowH));
            bx = ox + i * cellW, by = oy + j * 2.0f * rowH;
        };
        float ax, ay, bx, by;
        nearest(0.0f, 0.0f, ax, ay);
        nearest(cellW * 0.5f, rowH, bx, by);
        const float sy = cellW / (rowH * 2.0f / std::sqrt(3.0f));  // undo the squash for distances
        const float da = Sdf::length(x - ax, (y - ay) * sy), db = Sdf::length(x - bx, (y - by) * sy);
        const float cx = da < db ? ax : bx, cy = da < db ? ay : by;
        // Hexagon distance from the cell centre (pointy top) in unsquashed units.
        const float qx = std::abs(x - cx), qy = std::abs(y - cy) * sy;
        const float hexR = cellW * 0.5f;  // apothem
        const float hexDistance = std::max(qx, qx * 0.5f + qy * 0.8660254f);
        const float seam = hexR - hexDistance;  // distance to the cell's border
        // Each cell a slightly different shade, fixed by its (wrapped) lattice index.
        const int ci = (static_cast<int>(std::lround(cx / (cellW * 0.5f))) % (cols * 2) + cols * 2) % (cols * 2);
        const int cj = (static_cast<int>(std::lround(cy / rowH)) % (rowPairs * 2) + rowPairs * 2) % (rowPairs * 2);
        const float shade = ArtRandom::hash(ci, cj, 5);
        const float mottle = noise.fbm(x / tileSize * 4.0f, y / tileSize * 4.0f, 3);
        Paint base = Paint::mix(Paint::hex(0x101c30), Paint::hex(0x182a46), shade * 0.7f + mottle * 0.3f);
        // Inner bevel: a little lighter toward the upper edge of each cell.
        base = Paint::mix(base, base.lighter(0.12f),
                          std::clamp(((cy - y) / (rowH * 1.2f)) * 0.5f + 0.2f, 0.0f, 1.0f) *
                              std::clamp(seam / 6.0f, 0.0f, 1.0f));
        const float line = std::clamp(1.6f - seam, 0.0f, 1.0f);
        const float glow = std::exp(-seam * 0.4f) * 0.28f;
        Paint out = Paint::mix(base, Paint::hex(0x3fd0ff),
                               std::min(1.0f, line * 0.38f + glow * (0.4f + 0.6f * mottle)));
        out.a = 1.0f;
        return out;
    });
    return raster.toPixmap();
}

engine::Pixmap GroundArt::stoneTiles() {
    Raster raster(size, size);
    constexpr int tiles = 4;  // 64-pixel stones
    const float tileSide = tileSize / static_cast<float>(tiles);
    const Noise grain(32, 91), cloud(4, 92);
    raster.paintAll([&](float x, float y) {
        const int i = static_cast<int>(x / tileSide), j = static_cast<int>(y / tileSide);
        const float lx = x - static_cast<float>(i) * tileSide, ly = y - static_cast<float>(j) * tileSide;
        const float shade = ArtRandom::hash(i % tiles, j % tiles, 33);
        const float grainNoise = grain.fbm(x / tileSize * 32.0f, y / tileSize * 32.0f, 2),
                    cloudNoise = cloud.fbm(x / tileSize * 4.0f, y / tileSize * 4.0f, 3);
        Paint stone = Paint::mix(Paint::hex(0x262a38), Paint::hex(0x343a4e), shade * 0.6f + cloudNoise * 0.4f);
        stone = Paint::mix(stone, stone.lighter(0.1f), grainNoise * 0.6f);
        // Bevel: light on the upper and left edges, shadow on the lower and right ones, then the grout.
        const float edge = std::min({lx, ly, tileSide - lx, tileSide - ly});
        const float bevel = std::clamp(1.0f - edge / 6.0f, 0.0f, 1.0f);
        const bool lit = (lx + ly) < tileSide;  // upper-left half of the stone
        stone = lit ? Paint::mix(stone, stone.lighter(0.22f), bevel * 0.8f)
                    : Paint::mix(stone, stone.darker(0.35f), bevel * 0.8f);
        const float grout = std::clamp(2.2f - edge, 0.0f, 1.0f);
        Paint out = Paint::mix(stone, Paint::hex(0x11131b), grout);
        out.a = 1.0f;
        return out;
    });
    // A few small cracks and pebbles, wrapped.
    ArtRandom rng(404);
    for (int k = 0; k < 10; ++k) {
        const float x = rng.range(0, tileSize), y = rng.range(0, tileSize), angle = rng.range(0, 6.28f),
                    length = rng.range(6, 14);
        wrapped(x, y, length + 2, [&](float px, float py) {
            raster.capsule(px, py, px + std::cos(angle) * length, py + std::sin(angle) * length, 0.7f,
                           Paint::hex(0x141720, 0.7f));
        });
    }
    return raster.toPixmap();
}

engine::Pixmap GroundArt::meadow() {
    Raster raster(size, size);
    const Noise large(4, 7), fine(16, 8);
    raster.paintAll([&](float x, float y) {
        const float u = x / tileSize, v = y / tileSize;
        const float mottle = large.fbm(u * 4.0f, v * 4.0f, 4), detail = fine.fbm(u * 16.0f, v * 16.0f, 2);
        Paint out = Paint::mix(Paint::hex(0x1f4a24), Paint::hex(0x2f6b2c), mottle);
        out = Paint::mix(out, Paint::hex(0x3d8a35), std::clamp((detail - 0.5f) * 1.6f, 0.0f, 1.0f) * 0.5f);
        out.a = 1.0f;
        return out;
    });
    // Blades of grass: short curved strokes in lighter and darker greens, wrapped at the edges.
    ArtRandom rng(2024);
    for (int k = 0; k < 900; ++k) {
        const float x = rng.range(0, tileSize), y = rng.range(0, tileSize);
        const float len = rng.range(4.0f, 9.0f), lean = rng.range(-0.6f, 0.6f);
        const bool light = rng.uniform() < 0.55f;
        const Paint col = light ? Paint::hex(0x5fae4a, rng.range(0.35f, 0.7f))
                                : Paint::hex(0x173a1a, rng.range(0.3f, 0.6f));
        wrapped(x, y, len + 2,
                [&](float px, float py) { raster.capsule(px, py, px + lean * len, py - len, 0.7f, col); });
    }
    // Tiny flowers here and there.
    for (int k = 0; k < 14; ++k) {
        const float x = rng.range(0, tileSize), y = rng.range(0, tileSize);
        const Paint petal = rng.uniform() < 0.5f ? Paint::hex(0xfff3a8, 0.8f) : Paint::hex(0xffb3d1, 0.8f);
        wrapped(x, y, 4, [&](float px, float py) {
            raster.disc(px, py, 2.2f, petal);
            raster.disc(px, py, 0.9f, Paint::hex(0xffb020));
        });
    }
    return raster.toPixmap();
}

engine::Pixmap GroundArt::starfield() {
    Raster raster(size, size);
    const Noise nebula(4, 61), wisps(8, 62);
    raster.paintAll([&](float x, float y) {
        const float u = x / tileSize, v = y / tileSize;
        const float cloud = nebula.fbm(u * 4.0f, v * 4.0f, 4), wisp = wisps.fbm(u * 8.0f + 3.0f, v * 8.0f, 3);
        Paint out = Paint::hex(0x0b0a1f);
        out = Paint::mix(out, Paint::hex(0x2a1454), std::clamp((cloud - 0.42f) * 2.2f, 0.0f, 1.0f) * 0.8f);
        out = Paint::mix(out, Paint::hex(0x11365a), std::clamp((wisp - 0.5f) * 2.5f, 0.0f, 1.0f) * 0.6f);
        out.a = 1.0f;
        return out;
    });
    ArtRandom rng(777);
    for (int k = 0; k < 140; ++k) {
        const float x = rng.range(0, tileSize), y = rng.range(0, tileSize);
        const float big = rng.uniform();
        const float radius = big > 0.96f ? 1.6f : big > 0.8f ? 1.0f : 0.6f;
        const Paint tint = rng.uniform() < 0.3f   ? Paint::hex(0xbfd8ff)
                           : rng.uniform() < 0.2f ? Paint::hex(0xffe2b8)
                                                  : Paint::white();
        wrapped(x, y, 8, [&](float px, float py) {
            raster.disc(px, py, radius * 3.0f, tint.withAlpha(0.25f), radius * 4.0f, Blend::Add);
            raster.disc(px, py, radius, tint.withAlpha(big > 0.8f ? 1.0f : 0.7f));
            if (big > 0.96f) {
                raster.capsule(px - 6, py, px + 6, py, 0.5f, tint.withAlpha(0.6f));
                raster.capsule(px, py - 6, px, py + 6, 0.5f, tint.withAlpha(0.6f));
            }
        });
    }
    return raster.toPixmap();
}
