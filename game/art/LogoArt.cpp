/*
 * Paints the splash logo from back to front: a glow, the coiled snake, then the two words of the
 * title. The coil takes its place, size and turns as arguments, so it can be painted on other
 * canvases too. The title is laid out in the stroke font's grid units, and one factor, unit, turns
 * them into pixels.
 */
#include "game/art/LogoArt.h"

#include "game/art/ArtKit.h"
#include "game/art/SnakeArt.h"
#include "game/art/StrokeFont.h"

#include <cmath>
#include <string_view>
#include <vector>

// The snake winds outward on a spiral from its tail at the centre; segments sit at equal steps along it and
// grow toward the head.
void LogoArt::paintCoil(Raster& raster, float cx, float cy, float size, float turns) {
    const Skin& skin = SkinPalette::skin(0);
    struct Spot {
        float x, y, scale, angle;
    };
    // Gathered before painting, because the head's direction needs the last two spots. The turns
    // must be enough to give at least two.
    std::vector<Spot> spots;
    const float r0 = 10.0f, growth = 30.0f;  // radius grows by `growth` per turn
    float theta = 0.0f;
    const float end = turns * 2.0f * ArtKit::pi;
    // At 2.1 turns the radius ends near 10 + 30 * 2.1 = 73 and the scale near 0.34.
    while (theta < end) {
        const float radius = r0 + growth * theta / (2.0f * ArtKit::pi);
        const float progress = theta / end;
        const float scale = 0.14f + 0.2f * progress;
        spots.push_back(
            {cx + size * radius * std::cos(theta), cy + size * radius * std::sin(theta) * 0.92f, size * scale, theta});
        // Step so that neighbouring segments overlap by about half their size.
        theta += (SnakeArt::discRadius * scale * 0.9f) / std::max(radius, 6.0f);
    }
    const Transform kept = raster.transform();
    // From tail to head, each segment over the one before; the last spot is left for the head.
    for (std::size_t i = 0; i + 1 < spots.size(); ++i) {
        raster.setTransform({spots[i].x, spots[i].y, spots[i].scale, 0.0f});
        SnakeArt::paintBody(raster, skin, 0);
    }
    const Spot& head = spots.back();
    const Spot& neck = spots[spots.size() - 2];
    const float tx = head.x - neck.x, ty = head.y - neck.y;
    // The angle is 0 when neck to head points up and a quarter turn when it points right, as y
    // grows downward.
    raster.setTransform({head.x, head.y, head.scale * 1.3f, std::atan2(tx, -ty)});
    SnakeArt::paintHead(raster, skin, 0);
    raster.setTransform(kept);
}

namespace {

void title(Raster& raster, std::string_view text, float left, float top, float unit, Paint high, Paint low) {
    const float thick = 0.62f;  // half the stroke width, grid units
    float x = left;
    for (char ch : text) {
        const StrokeFont::Glyph& glyph = StrokeFont::glyph(ch);
        if (!glyph.strokes.empty()) {
            const float ox = x, oy = top;
            // Measures in grid units and scales the distance back to pixels, the unit the outline
            // widths below are given in.
            auto shape = [&glyph, ox, oy, unit, thick](float px, float py) {
                return (StrokeFont::distance(glyph, (px - ox) / unit, (py - oy) / unit) - thick) * unit;
            };
            const Rect box{ox - unit, oy - unit, ox + (glyph.width + 1.0f) * unit, oy + 7.0f * unit};
            ArtKit::outlined(raster, shape, box, LinearGradient{{0, oy}, {0, oy + 6.0f * unit}, high, low},
                             unit * 0.38f, unit * 0.55f);
            // A light streak on the upper half of each stroke.
            raster.fill([&](float px,
                            float py) { return std::max(shape(px, py) + unit * 0.28f, py - (oy + 2.6f * unit)); },
                        Paint::white(0.45f), box);
        }
        // Outside the if, so a glyph without strokes still moves the pen on.
        x += (glyph.width + StrokeFont::spacing) * unit;
    }
}

}  // namespace

engine::Pixmap LogoArt::logo() {
    Raster raster(width, height);
    // A soft light behind the coil.
    raster.disc(320, 112, 72.0f, Paint::hex(0x7dffb5, 0.35f), 70.0f);
    paintCoil(raster, 320, 108);
    const float unit = 11.0f;
    const std::string_view first = "COIL", second = "ARENA";
    const float gap = 3.2f;
    // Both words and the gap are measured together in grid units, so the pair is centred as one
    // line.
    const float total = StrokeFont::width(first) + gap + StrokeFont::width(second);
    const float left = (static_cast<float>(width) - total * unit) * 0.5f;
    const float top = 222.0f;
    title(raster, first, left, top, unit, Paint::hex(0xfff27a), Paint::hex(0xff8a00));
    title(raster, second, left + (StrokeFont::width(first) + gap) * unit, top, unit, Paint::hex(0x9ff3ff),
          Paint::hex(0x2f7bff));
    return raster.toPixmap();
}
