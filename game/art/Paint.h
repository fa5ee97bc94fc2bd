#pragma once
// A paint for drawing the game's art (the engine's sprites are tinted with engine::Color, white by default; a
// paint starts black): red, green, blue and alpha as reals in 0..1, straight (not premultiplied).
#include "engine/render/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

struct Paint {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // 0xRRGGBB, as colours are usually written down.
    static constexpr Paint hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
    static constexpr Paint white(float alpha = 1.0f) { return {1.0f, 1.0f, 1.0f, alpha}; }
    static constexpr Paint black(float alpha = 1.0f) { return {0.0f, 0.0f, 0.0f, alpha}; }
    // Hue in turns (0..1, wraps), saturation and value in 0..1.
    static Paint hsv(float hue, float saturation, float value, float alpha = 1.0f) {
        const float h = (hue - std::floor(hue)) * 6.0f;
        auto f = [&](float n) {
            const float k = std::fmod(n + h, 6.0f);
            return value - value * saturation * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
        };
        return {f(5.0f), f(3.0f), f(1.0f), alpha};
    }

    static constexpr Paint mix(Paint x, Paint y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Paint withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Toward white or black by t, alpha kept.
    constexpr Paint lighter(float t) const { return mix(*this, white(a), t); }
    constexpr Paint darker(float t) const { return mix(*this, black(a), t); }

    std::uint32_t toPixel() const {
        auto q = [](float v) {
            return static_cast<std::uint8_t>(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
        };
        return engine::Pixmap::rgba(q(r), q(g), q(b), q(a));
    }
    static Paint fromPixel(std::uint32_t p) {
        return {engine::Pixmap::red(p) / 255.0f, engine::Pixmap::green(p) / 255.0f, engine::Pixmap::blue(p) / 255.0f,
                engine::Pixmap::alpha(p) / 255.0f};
    }
};
