#include "game/art/EffectArt.h"

#include "game/art/ArtKit.h"

#include <cmath>

engine::Pixmap EffectArt::glow() {
    Raster raster(128, 128);
    raster.paintAll([](float x, float y) {
        const float distance = Sdf::length(x - 64.0f, y - 64.0f) / 64.0f;
        const float light = std::clamp(1.0f - distance, 0.0f, 1.0f);
        // Smooth at the centre and at the rim, so the light has no visible edge or peak.
        return Paint::white(light * light * (3.0f - 2.0f * light) * light);
    });
    return raster.toPixmap();
}

engine::Pixmap EffectArt::flame() {
    Raster raster(64, 128);
    raster.setTransform({32.0f, 34.0f, 1.0f, 0.0f});
    // A teardrop: a round head and a tongue narrowing downward.
    auto drop = [](float x, float y, float scale) {
        const float head = Sdf::circle(x, y, 0, 0, 20.0f * scale);
        const float halfWidth = std::max(0.0f, 20.0f * scale * (1.0f - std::max(y, 0.0f) / (86.0f * scale)));
        const float tongue = std::abs(x) - halfWidth;
        return y > 0.0f ? std::max(std::min(head, tongue), y - 86.0f * scale) : head;
    };
    raster.fill([&](float x, float y) { return drop(x, y, 1.05f); }, Paint::hex(0xff3d1f, 0.55f),
                Rect{-30, -30, 30, 94}, 14.0f);
    raster.fill([&](float x, float y) { return drop(x, y, 0.85f); },
                LinearGradient{{0, -16}, {0, 70}, Paint::hex(0xffa51f, 0.95f), Paint::hex(0xff5a1f, 0.0f)},
                Rect{-24, -24, 24, 80}, 8.0f);
    raster.fill([&](float x, float y) { return drop(x, y + 4.0f, 0.55f); },
                LinearGradient{{0, -12}, {0, 44}, Paint::hex(0xfff6c8), Paint::hex(0xffd84a, 0.0f)},
                Rect{-16, -16, 16, 50}, 6.0f);
    raster.disc(0, -2, 9.0f, Paint::white(0.9f), 8.0f);
    return raster.toPixmap();
}

engine::Pixmap EffectArt::arenaEdge() {
    constexpr int width = 256, height = 64;
    Raster raster(width, height);
    const Paint danger = Paint::hex(0xff2f5a);
    // Vertical profile: the outside band, the hot line at row 22, the glow toward the arena.
    raster.paintAll([&](float x, float y) {
        const float line = 22.0f;
        Paint out = Paint::black(0.0f);
        if (y < line) {
            // Hazard chevrons in the outside band, repeating four times across the tile.
            const float phase = std::fmod(x + y * 0.8f, 64.0f);
            const float stripe = std::clamp(std::min(phase, 64.0f - phase) - 16.0f + 0.5f, 0.0f, 1.0f);
            out = Paint::mix(Paint::hex(0x2a0814, 0.85f), Paint::hex(0x5a1024, 0.9f), stripe);
            const float fade = std::clamp((line - y) / 4.0f, 0.0f, 1.0f);
            out = Paint::mix(danger.withAlpha(0.9f), out, fade);
        } else {
            const float depth = (y - line) / static_cast<float>(height - line);
            const float glow = std::pow(1.0f - std::clamp(depth, 0.0f, 1.0f), 2.2f);
            out = danger.withAlpha(0.85f * glow);
        }
        return out;
    });
    // The hot core line and a row of beads along it, four per tile so the tile repeats.
    raster.fill([](float, float y) { return std::abs(y - 22.0f) - 2.2f; }, Paint::hex(0xfff0f4),
                Rect{0, 16, static_cast<float>(width), 28});
    raster.fill([](float, float y) { return std::abs(y - 22.0f) - 5.0f; }, danger.lighter(0.3f).withAlpha(0.7f),
                Rect{0, 10, static_cast<float>(width), 34}, 6.0f, Blend::Add);
    for (int i = 0; i < 4; ++i) {
        const float x = 32.0f + 64.0f * static_cast<float>(i);
        raster.disc(x, 22.0f, 10.0f, danger.lighter(0.4f).withAlpha(0.6f), 10.0f, Blend::Add);
        raster.disc(x, 22.0f, 4.0f, Paint::white());
    }
    return raster.toPixmap();
}

engine::Pixmap EffectArt::vignette() {
    Raster raster(128, 128);
    raster.paintAll([](float x, float y) {
        // Distance to the nearest side, 0 at the border and 1 at the middle; rounded at the corners.
        const float dx = std::min(x, 128.0f - x) / 64.0f, dy = std::min(y, 128.0f - y) / 64.0f;
        const float edge = std::sqrt(dx * dy) * 0.4f + std::min(dx, dy) * 0.6f;
        const float shade = std::clamp(1.0f - edge / 0.45f, 0.0f, 1.0f);
        return Paint::white(shade * shade * (3.0f - 2.0f * shade));
    });
    return raster.toPixmap();
}
