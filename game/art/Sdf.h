#pragma once
// Signed distances to simple shapes, in pixels: negative inside, zero on the outline, positive outside.
// The Raster turns a distance into coverage with a one-pixel (or wider, for soft shapes) ramp.
#include <algorithm>
#include <cmath>
#include <span>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Sdf {
    // Plain sqrt(x² + y²): std::hypot guards against overflow we never meet and costs a library call per pixel.
    static float length(float x, float y) { return std::sqrt(x * x + y * y); }

    static float circle(float px, float py, float cx, float cy, float radius) {
        return length(px - cx, py - cy) - radius;
    }

    // Axis-aligned box centred at (cx, cy) with half sizes hw, hh and that corner radius.
    static float roundBox(float px, float py, float cx, float cy, float hw, float hh, float corner) {
        const float qx = std::abs(px - cx) - hw + corner, qy = std::abs(py - cy) - hh + corner;
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
    }

    // Distance to the segment a-b (subtract a radius for a capsule).
    static float segment(float px, float py, float ax, float ay, float bx, float by) {
        const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
        const float len2 = bax * bax + bay * bay;
        const float along = len2 > 0.0f ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
        return length(pax - bax * along, pay - bay * along);
    }

    // Ellipse with radii rx, ry; a close approximation that is exact on the outline, good for one-pixel edges.
    static float ellipse(float px, float py, float cx, float cy, float rx, float ry) {
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        const float k0 = length(dx, dy);
        const float k1 = length(dx / rx, dy / ry);
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    }

    // Any simple polygon (convex or not), points in order.
    static float polygon(float px, float py, std::span<const Vec2> points) {
        const std::size_t count = points.size();
        if (count < 3) return 1e9f;
        float nearest = (px - points[0].x) * (px - points[0].x) + (py - points[0].y) * (py - points[0].y);
        float sign = 1.0f;
        for (std::size_t i = 0, j = count - 1; i < count; j = i, ++i) {
            const float ex = points[j].x - points[i].x, ey = points[j].y - points[i].y;
            const float wx = px - points[i].x, wy = py - points[i].y;
            const float along = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * along, by = wy - ey * along;
            nearest = std::min(nearest, bx * bx + by * by);
            const bool c1 = py >= points[i].y, c2 = py<points[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(nearest);
    }

    static float unite(float a, float b) { return std::min(a, b); }
    static float subtract(float a, float b) { return std::max(a, -b); }
    static float intersect(float a, float b) { return std::max(a, b); }
};
