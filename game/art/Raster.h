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
    Over,    // the usual layering
    Add,     // adds light: glows and sparkles
    Atop,    // draws only where something is already drawn, keeping its alpha: shading, patterns, highlights
    Erase,   // removes what is there by the shape's coverage: holes and cut-outs
    Behind,  // draws under what is there: drop shadows, halos, parts tucked beneath
};

struct LinearGradient {
    Vec2 from;
    Vec2 to;
    Paint start;
    Paint end;
    Paint operator()(float x, float y) const {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float len2 = dx * dx + dy * dy;
        const float along = len2 > 0.0f ? std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return Paint::mix(start, end, along);
    }
};

struct RadialGradient {
    Vec2 centre;
    float radius = 1.0f;
    Paint inner;
    Paint outer;
    float power = 1.0f;  // > 1 keeps the inner colour longer
    Paint operator()(float x, float y) const {
        const float reach = std::clamp(Sdf::length(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f);
        return Paint::mix(inner, outer, power == 1.0f ? reach : std::pow(reach, power));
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
        const float cosAngle = std::cos(t_.angle), sinAngle = std::sin(t_.angle), invScale = 1.0f / t_.scale;
        for (int y = y0; y < y1; ++y) {
            const float fy = static_cast<float>(y) + 0.5f - t_.originY;
            for (int x = x0; x < x1; ++x) {
                const float fx = static_cast<float>(x) + 0.5f - t_.originX;
                const float lx = (fx * cosAngle + fy * sinAngle) * invScale,
                            ly = (fy * cosAngle - fx * sinAngle) * invScale;
                const float distance = sdf(lx, ly) * t_.scale;
                float cover = std::clamp(0.5f - distance * inv, 0.0f, 1.0f);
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
    Transform setTransform(Transform next) {
        const Transform previous = t_;
        t_ = next;
        if (t_.scale <= 0.0f) t_.scale = 1.0f;
        return previous;
    }
    const Transform& transform() const { return t_; }

    template <class Fill>
    void disc(float cx, float cy, float radius, const Fill& paint, float feather = 1.0f, Blend blend = Blend::Over) {
        fill([=](float x, float y) { return Sdf::circle(x, y, cx, cy, radius); }, paint,
             Rect{cx - radius - feather, cy - radius - feather, cx + radius + feather, cy + radius + feather}, feather,
             blend);
    }
    // A ring whose centre line has radius r.
    template <class Fill>
    void ring(float cx, float cy, float radius, float thickness, const Fill& paint, float feather = 1.0f,
              Blend blend = Blend::Over) {
        const float halfThickness = thickness * 0.5f;
        fill([=](float x, float y) { return std::abs(Sdf::circle(x, y, cx, cy, radius)) - halfThickness; }, paint,
             Rect{cx - radius - halfThickness - feather, cy - radius - halfThickness - feather,
                  cx + radius + halfThickness + feather, cy + radius + halfThickness + feather},
             feather, blend);
    }
    template <class Fill>
    void roundRect(float x0, float y0, float x1, float y1, float radius, const Fill& paint, float feather = 1.0f,
                   Blend blend = Blend::Over) {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
        const float corner = std::min({radius, hw, hh});
        fill([=](float x, float y) { return Sdf::roundBox(x, y, cx, cy, hw, hh, corner); }, paint,
             Rect{x0 - feather, y0 - feather, x1 + feather, y1 + feather}, feather, blend);
    }
    // A line with round caps, r being half its width.
    template <class Fill>
    void capsule(float ax, float ay, float bx, float by, float radius, const Fill& paint, float feather = 1.0f,
                 Blend blend = Blend::Over) {
        fill([=](float x, float y) { return Sdf::segment(x, y, ax, ay, bx, by) - radius; }, paint,
             Rect{std::min(ax, bx) - radius, std::min(ay, by) - radius, std::max(ax, bx) + radius,
                  std::max(ay, by) + radius},
             feather, blend);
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
        Rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const Vec2& point : points) {
            bounds = Rect{std::min(bounds.x0, point.x), std::min(bounds.y0, point.y), std::max(bounds.x1, point.x),
                          std::max(bounds.y1, point.y)};
        }
        bounds = Rect{bounds.x0 - round, bounds.y0 - round, bounds.x1 + round, bounds.y1 + round};
        fill([points, round](float x, float y) { return Sdf::polygon(x, y, points) - round; }, paint, bounds, feather,
             blend);
    }

    // Multiplies every pixel's alpha by mask(x, y) in 0..1 (for example a vignette or a fade toward an edge).
    template <class Mask>
    void maskAlpha(const Mask& mask) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float keep = std::clamp(static_cast<float>(
                                                  mask(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)),
                                              0.0f, 1.0f);
                Px& pixel = at(x, y);
                pixel.r *= keep, pixel.g *= keep, pixel.b *= keep, pixel.a *= keep;
            }
        }
    }

    // Straight RGBA8. Fully transparent pixels take the colour of their drawn neighbours (two pixels deep), so a
    // texture sampled with linear filtering shows no dark fringe around its shapes.
    engine::Pixmap toPixmap() const;

    // Premultiplied colour at a pixel, for tests and for stacking canvases.
    Paint premultipliedAt(int x, int y) const {
        const Px& pixel = px_[index(x, y)];
        return {pixel.r, pixel.g, pixel.b, pixel.a};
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

    void put(int x, int y, Paint colour, float cover, Blend blend) {
        Px& dst = at(x, y);
        const float alpha = std::clamp(colour.a, 0.0f, 1.0f) * cover;
        const float red = colour.r * alpha, green = colour.g * alpha, blue = colour.b * alpha;
        switch (blend) {
            case Blend::Over:
                dst.r = red + dst.r * (1.0f - alpha), dst.g = green + dst.g * (1.0f - alpha),
                dst.b = blue + dst.b * (1.0f - alpha);
                dst.a = alpha + dst.a * (1.0f - alpha);
                break;
            case Blend::Add:
                dst.r = std::min(dst.r + red, 1.0f), dst.g = std::min(dst.g + green, 1.0f),
                dst.b = std::min(dst.b + blue, 1.0f);
                dst.a = std::min(dst.a + alpha, 1.0f);
                dst.r = std::min(dst.r, dst.a), dst.g = std::min(dst.g, dst.a), dst.b = std::min(dst.b, dst.a);
                break;
            case Blend::Atop:
                dst.r = red * dst.a + dst.r * (1.0f - alpha), dst.g = green * dst.a + dst.g * (1.0f - alpha),
                dst.b = blue * dst.a + dst.b * (1.0f - alpha);
                break;
            case Blend::Behind:
                dst.r += red * (1.0f - dst.a), dst.g += green * (1.0f - dst.a), dst.b += blue * (1.0f - dst.a);
                dst.a += alpha * (1.0f - dst.a);
                break;
            case Blend::Erase:
                dst.r *= 1.0f - alpha, dst.g *= 1.0f - alpha, dst.b *= 1.0f - alpha, dst.a *= 1.0f - alpha;
                break;
        }
    }

    // Bounding box in pixels of a local rectangle.
    Rect toPixels(Rect local) const {
        const float cosAngle = std::cos(t_.angle), sinAngle = std::sin(t_.angle);
        Rect out{1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = 0; i < 4; ++i) {
            const float lx = (i & 1) ? local.x1 : local.x0, ly = (i & 2) ? local.y1 : local.y0;
            const float x = t_.originX + t_.scale * (lx * cosAngle - ly * sinAngle),
                        y = t_.originY + t_.scale * (lx * sinAngle + ly * cosAngle);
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
