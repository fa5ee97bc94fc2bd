#pragma once
// A small rasteriser for the game's procedural art. Shapes are signed-distance functions (see Sdf) turned into
// coverage with a one-pixel anti-aliasing ramp, or a wider one for soft shadows and glows; colour comes from a
// fill: one Paint, or any callable (x, y) -> Paint such as the gradients below. Pixel (i, j) has its centre at
// (i + 0.5, j + 0.5); y grows downward, so "up" in a picture is toward row 0.
// Internally colours are premultiplied floats, which makes layering exact; toPixmap() returns straight RGBA8.
#include "engine/render/Pixmap.h"
#include "game/art/Paint.h"
#include "game/art/Sdf.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <span>
#include <vector>

enum class Blend {
    Over,   // the usual layering
    Add,    // adds light: glows and sparkles
    Atop,   // draws only where something is already drawn, keeping its alpha: shading, patterns, highlights
    Erase,  // removes what is there by the shape's coverage: holes and cut-outs
    Behind, // draws under what is there: drop shadows, halos, parts tucked beneath
};

struct LinearGradient {
    Vec2 from;
    Vec2 to;
    Paint start;
    Paint end;
    Paint operator()(float x, float y) const {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float len2 = dx * dx + dy * dy;
        const float t = len2 > 0.0f ? std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return Paint::mix(start, end, t);
    }
};

struct RadialGradient {
    Vec2 centre;
    float radius = 1.0f;
    Paint inner;
    Paint outer;
    float power = 1.0f;  // > 1 keeps the inner colour longer
    Paint operator()(float x, float y) const {
        const float t = std::clamp(Sdf::length(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f);
        return Paint::mix(inner, outer, power == 1.0f ? t : std::pow(t, power));
    }
};

// Maps the local space that shapes are written in to pixels: a local point p lands at
// origin + scale * rotate(p, angle). Lets one painter draw the same picture at any size, place or turn.
struct Transform {
    float originX = 0.0f;
    float originY = 0.0f;
    float scale = 1.0f;
    float angle = 0.0f;  // radians, clockwise on screen since y grows downward
};

struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

class Raster {
public:
    Raster(int width, int height)
        : width_(width), height_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // The core: every pixel of bounds gets coverage from the distance sdf(x, y) over a ramp `feather` pixels wide
    // (1 = crisp anti-aliased edge, larger = soft edge centred on the outline) and colour from paint(x, y).
    template <class Shape, class Fill>
    void fill(const Shape& sdf, const Fill& paint, Rect bounds, float feather = 1.0f, Blend blend = Blend::Over) {
        const float featherPx = std::max(feather * t_.scale, 1.0f);
        const Rect px = toPixels(bounds);
        const float pad = featherPx + 1.0f;
        const int x0 = std::max(0, static_cast<int>(std::floor(px.x0 - pad)));
        const int y0 = std::max(0, static_cast<int>(std::floor(px.y0 - pad)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(px.x1 + pad)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(px.y1 + pad)));
        const float inv = 1.0f / featherPx;
        const float c = std::cos(t_.angle), s = std::sin(t_.angle), k = 1.0f / t_.scale;
        for (int y = y0; y < y1; ++y) {
            const float fy = static_cast<float>(y) + 0.5f - t_.originY;
            for (int x = x0; x < x1; ++x) {
                const float fx = static_cast<float>(x) + 0.5f - t_.originX;
                const float lx = (fx * c + fy * s) * k, ly = (fy * c - fx * s) * k;
                const float d = sdf(lx, ly) * t_.scale;
                float cover = std::clamp(0.5f - d * inv, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                if (featherPx > 1.0f) cover = cover * cover * (3.0f - 2.0f * cover);
                put(x, y, colourOf(paint, lx, ly), cover, blend);
            }
        }
    }
    // Every pixel of the canvas (transform ignored): for full-frame textures such as the grounds.
    template <class Fill>
    void paintAll(const Fill& paint, Blend blend = Blend::Over) {
        const Transform kept = t_;
        t_ = Transform{};
        fill([](float, float) { return -1e9f; }, paint,
             Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, 1.0f, blend);
        t_ = kept;
    }

    // Shapes and paints are written in local space; this sets how it maps to pixels. Returns the previous one.
    Transform setTransform(Transform t) {
        const Transform previous = t_;
        t_ = t;
        if (t_.scale <= 0.0f) t_.scale = 1.0f;
        return previous;
    }
    const Transform& transform() const { return t_; }

    template <class Fill>
    void disc(float cx, float cy, float r, const Fill& paint, float feather = 1.0f, Blend blend = Blend::Over) {
        fill([=](float x, float y) { return Sdf::circle(x, y, cx, cy, r); }, paint,
             Rect{cx - r - feather, cy - r - feather, cx + r + feather, cy + r + feather}, feather, blend);
    }
    // A ring whose centre line has radius r.
    template <class Fill>
    void ring(float cx, float cy, float r, float thickness, const Fill& paint, float feather = 1.0f,
              Blend blend = Blend::Over) {
        const float h = thickness * 0.5f;
        fill([=](float x, float y) { return std::abs(Sdf::circle(x, y, cx, cy, r)) - h; }, paint,
             Rect{cx - r - h - feather, cy - r - h - feather, cx + r + h + feather, cy + r + h + feather}, feather,
             blend);
    }
    template <class Fill>
    void roundRect(float x0, float y0, float x1, float y1, float radius, const Fill& paint, float feather = 1.0f,
                   Blend blend = Blend::Over) {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
        const float r = std::min({radius, hw, hh});
        fill([=](float x, float y) { return Sdf::roundBox(x, y, cx, cy, hw, hh, r); }, paint,
             Rect{x0 - feather, y0 - feather, x1 + feather, y1 + feather}, feather, blend);
    }
    // A line with round caps, r being half its width.
    template <class Fill>
    void capsule(float ax, float ay, float bx, float by, float r, const Fill& paint, float feather = 1.0f,
                 Blend blend = Blend::Over) {
        fill([=](float x, float y) { return Sdf::segment(x, y, ax, ay, bx, by) - r; }, paint,
             Rect{std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}, feather,
             blend);
    }
    template <class Fill>
    void ellipse(float cx, float cy, float rx, float ry, const Fill& paint, float feather = 1.0f,
                 Blend blend = Blend::Over) {
        fill([=](float x, float y) { return Sdf::ellipse(x, y, cx, cy, rx, ry); }, paint,
             Rect{cx - rx, cy - ry, cx + rx, cy + ry}, feather, blend);
    }
    // A polygon grown by `round` pixels, which rounds its corners (0 keeps them sharp).
    template <class Fill>
    void polygon(std::span<const Vec2> points, const Fill& paint, float round = 0.0f, float feather = 1.0f,
                 Blend blend = Blend::Over) {
        if (points.size() < 3) return;
        Rect b{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const Vec2& p : points) {
            b = Rect{std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
        b = Rect{b.x0 - round, b.y0 - round, b.x1 + round, b.y1 + round};
        fill([points, round](float x, float y) { return Sdf::polygon(x, y, points) - round; }, paint, b, feather,
             blend);
    }

    // Multiplies every pixel's alpha by mask(x, y) in 0..1 (for example a vignette or a fade toward an edge).
    template <class Mask>
    void maskAlpha(const Mask& mask) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float m = std::clamp(static_cast<float>(
                                               mask(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)),
                                           0.0f, 1.0f);
                Px& p = at(x, y);
                p.r *= m, p.g *= m, p.b *= m, p.a *= m;
            }
        }
    }

    // Straight RGBA8. Fully transparent pixels take the colour of their drawn neighbours (two pixels deep), so a
    // texture sampled with linear filtering shows no dark fringe around its shapes.
    engine::Pixmap toPixmap() const;

    // Premultiplied colour at a pixel, for tests and for stacking canvases.
    Paint premultipliedAt(int x, int y) const {
        const Px& p = px_[index(x, y)];
        return {p.r, p.g, p.b, p.a};
    }

private:
    struct Px {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };

    template <class Fill>
    static Paint colourOf(const Fill& paint, float x, float y) {
        if constexpr (std::same_as<Fill, Paint>) {
            return paint;
        } else {
            return paint(x, y);
        }
    }

    void put(int x, int y, Paint c, float cover, Blend blend) {
        Px& d = at(x, y);
        const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
        const float r = c.r * a, g = c.g * a, b = c.b * a;
        switch (blend) {
        case Blend::Over:
            d.r = r + d.r * (1.0f - a), d.g = g + d.g * (1.0f - a), d.b = b + d.b * (1.0f - a);
            d.a = a + d.a * (1.0f - a);
            break;
        case Blend::Add:
            d.r = std::min(d.r + r, 1.0f), d.g = std::min(d.g + g, 1.0f), d.b = std::min(d.b + b, 1.0f);
            d.a = std::min(d.a + a, 1.0f);
            d.r = std::min(d.r, d.a), d.g = std::min(d.g, d.a), d.b = std::min(d.b, d.a);
            break;
        case Blend::Atop:
            d.r = r * d.a + d.r * (1.0f - a), d.g = g * d.a + d.g * (1.0f - a), d.b = b * d.a + d.b * (1.0f - a);
            break;
        case Blend::Behind:
            d.r += r * (1.0f - d.a), d.g += g * (1.0f - d.a), d.b += b * (1.0f - d.a);
            d.a += a * (1.0f - d.a);
            break;
        case Blend::Erase:
            d.r *= 1.0f - a, d.g *= 1.0f - a, d.b *= 1.0f - a, d.a *= 1.0f - a;
            break;
        }
    }

    // Bounding box in pixels of a local rectangle.
    Rect toPixels(Rect b) const {
        const float c = std::cos(t_.angle), s = std::sin(t_.angle);
        Rect out{1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = 0; i < 4; ++i) {
            const float lx = (i & 1) ? b.x1 : b.x0, ly = (i & 2) ? b.y1 : b.y0;
            const float x = t_.originX + t_.scale * (lx * c - ly * s), y = t_.originY + t_.scale * (lx * s + ly * c);
            out = Rect{std::min(out.x0, x), std::min(out.y0, y), std::max(out.x1, x), std::max(out.y1, y)};
        }
        return out;
    }

    Px& at(int x, int y) { return px_[index(x, y)]; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Px> px_;
    Transform t_;
};
