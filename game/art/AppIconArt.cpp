#include "game/art/AppIconArt.h"

#include "game/art/ArtKit.h"
#include "game/art/LogoArt.h"

#include <cassert>
#include <cmath>

namespace {

// Shapes are written for a 512-unit tile; the canvas's transform scales them to the size asked for.
constexpr float kTile = 512.0f;
constexpr float kMargin = 24.0f;  // desktops expect a little air around an icon's shape

void tile(Raster& raster, bool small) {
    const float x0 = kMargin, x1 = kTile - kMargin;
    auto shape = [=](float x, float y) {
        const float halfSide = (x1 - x0) * 0.5f;
        return Sdf::roundBox(x, y, kTile * 0.5f, kTile * 0.5f, halfSide, halfSide, 104.0f);
    };
    const Rect box{x0, x0, x1, x1};
    ArtKit::outlined(raster, shape, box, LinearGradient{{0, x0}, {0, x1}, Paint::hex(0x3a2a86), Paint::hex(0x120b34)},
                     10.0f, 10.0f);
    // A glow in the middle, where the snake lies, and the arena's rim round it.
    raster.fill(shape, RadialGradient{{256, 250}, 220.0f, Paint::hex(0x7dffb5, 0.30f), Paint::hex(0x7dffb5, 0.0f)}, box,
                1.0f, Blend::Atop);
    if (!small) raster.ring(256, 256, 196.0f, 10.0f, Paint::hex(0x9ff3ff, 0.55f), 1.0f, Blend::Atop);
}

void food(Raster& raster) {
    struct Bit {
        float x, y, r;
        std::uint32_t colour;
    };
    static constexpr Bit bits[] = {
        {122, 150, 13, 0xffe23d}, {392, 132, 11, 0xff4f6d}, {256, 422, 12, 0x4fb8ff},
        {112, 360, 11, 0xff9f2e}, {256, 96, 9, 0x9a5cff},
    };
    for (const Bit& bit : bits) {
        raster.disc(bit.x, bit.y, bit.r * 2.4f, Paint::hex(bit.colour, 0.35f), bit.r * 2.0f);
        raster.disc(bit.x, bit.y, bit.r, Paint::hex(bit.colour));
        raster.disc(bit.x - bit.r * 0.3f, bit.y - bit.r * 0.35f, bit.r * 0.35f, Paint::white(0.8f));
    }
}

}  // namespace

engine::Pixmap AppIconArt::icon(int size) {
    assert(size >= 8 && size <= 4096 && "AppIconArt::icon: ask for a size between 8 and 4096 pixels");
    Raster raster(size, size);
    const float scale = static_cast<float>(size) / kTile;
    raster.setTransform({0.0f, 0.0f, scale, 0.0f});
    const bool small = size < 48;
    tile(raster, small);
    if (!small) food(raster);
    // The coil is placed in pixels (it sets its own transforms); the logo's coil is about 190 units across.
    if (small) {
        LogoArt::paintCoil(raster, 242.0f * scale, 246.0f * scale, 3.7f * scale, 1.15f);
    } else {
        LogoArt::paintCoil(raster, 256.0f * scale, 262.0f * scale, 2.05f * scale);
    }
    return raster.toPixmap();
}
