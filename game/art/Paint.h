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
        const float sector = (hue - std::floor(hue)) * 6.0f;
        auto channel = [&](float offset) {
            const float position = std::fmod(offset + sector, 6.0f);
            return value - value * saturation * std::clamp(std::min(position, 4.0f - position), 0.0f, 1.0f);
        };
        return {channel(5.0f), channel(3.0f), channel(1.0f), alpha};
    }

    static constexpr Paint mix(Paint from, Paint to, float amount) {
        return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount,
                from.a + (to.a - from.a) * amount};
    }
    constexpr Paint withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Toward white or black by `amount`, alpha kept.
    constexpr Paint lighter(float amount) const { return mix(*this, white(a), amount); }
    constexpr Paint darker(float amount) const { return mix(*this, black(a), amount); }

    std::uint32_t toPixel() const {
        auto toByte = [](float channel) {
            return static_cast<std::uint8_t>(static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f));
        };
        return engine::Pixmap::rgba(toByte(r), toByte(g), toByte(b), toByte(a));
    }
    static Paint fromPixel(std::uint32_t pixel) {
        return {engine::Pixmap::red(pixel) / 255.0f, engine::Pixmap::green(pixel) / 255.0f,
                engine::Pixmap::blue(pixel) / 255.0f, engine::Pixmap::alpha(pixel) / 255.0f};
    }
};
