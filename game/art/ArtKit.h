#pragma once
// Shared strokes of the game's drawing style: dark ink outlines, soft drop shadows, glossy highlights, rotational
// folds for gears and stars. Small helpers on top of Raster; every painter uses the same ones so the art matches.
#include "game/art/Raster.h"

#include <array>
#include <cmath>

struct ArtKit {
    static constexpr Paint ink = Paint::hex(0x1b1530);
    static constexpr float pi = 3.14159265f;

    // Shadow beneath (down by `drop`), an ink outline `outline` wide, then the shape in its paint.
    template <class Shape, class Fill>
    static void outlined(Raster& raster, const Shape& shape, Rect bounds, const Fill& paint, float outline = 3.0f,
                         float drop = 4.0f, Paint line = ink) {
        const Rect grown{bounds.x0 - outline - 8, bounds.y0 - outline - 8, bounds.x1 + outline + 8,
                         bounds.y1 + outline + drop + 8};
        if (drop > 0.0f) {
            raster.fill([&](float x, float y) { return shape(x, y - drop) - outline; }, Paint::black(0.35f), grown,
                        7.0f);
        }
        if (outline > 0.0f) raster.fill([&](float x, float y) { return shape(x, y) - outline; }, line, grown);
        raster.fill(shape, paint, Rect{bounds.x0 - 1, bounds.y0 - 1, bounds.x1 + 1, bounds.y1 + 1});
    }

    // A soft white gleam across the upper part of whatever is drawn in the ellipse area (clipped to it).
    static void gloss(Raster& raster, float cx, float cy, float rx, float ry, float alpha = 0.5f) {
        raster.ellipse(cx, cy, rx, ry,
                       LinearGradient{{cx, cy - ry}, {cx, cy + ry}, Paint::white(alpha), Paint::white(0.0f)}, 2.0f,
                       Blend::Atop);
    }

    // Rim shading of a round thing of that radius, light from the upper left.
    static void shadeBall(Raster& raster, float cx, float cy, float radius, float strength = 0.4f) {
        raster.disc(cx, cy, radius + 1.5f,
                    RadialGradient{{cx - radius * 0.3f, cy - radius * 0.35f},
                                   radius * 1.4f,
                                   Paint::black(0.0f),
                                   Paint::black(strength),
                                   1.8f},
                    1.0f, Blend::Atop);
    }

    // Folds a point into the first of `sectors` equal sectors around the origin, mirrored, so one tooth or point drawn
    // pointing up repeats all round (gears, stars, flowers). Returns the folded point.
    static Vec2 fold(float x, float y, int sectors) {
        const float sector = 2.0f * pi / static_cast<float>(sectors);
        float angle = std::atan2(x, -y);  // 0 straight up, clockwise positive
        angle = std::fmod(angle + sector * 0.5f + 8.0f * pi, sector) - sector * 0.5f;
        angle = std::abs(angle);
        const float distance = Sdf::length(x, y);
        return {distance * std::sin(angle), -distance * std::cos(angle)};
    }

    // A star with that many points, outer and inner radius, corners rounded by `round`.
    static float star(float x, float y, int points, float outer, float inner, float round = 0.0f) {
        const Vec2 folded = fold(x, y, points);
        const float half = pi / static_cast<float>(points);
        const Vec2 tip{0.0f, -outer}, notch{inner * std::sin(half), -inner * std::cos(half)};
        const float distance = Sdf::segment(folded.x, folded.y, tip.x, tip.y, notch.x, notch.y);
        const float side = (notch.x - tip.x) * (folded.y - tip.y) - (notch.y - tip.y) * (folded.x - tip.x);
        const float centreSide = (notch.x - tip.x) * (0.0f - tip.y) - (notch.y - tip.y) * (0.0f - tip.x);
        return (side * centreSide > 0.0f ? -distance : distance) - round;
    }
};
