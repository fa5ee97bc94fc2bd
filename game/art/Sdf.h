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

    static float circle(float px, float py, float cx, float cy, float r) { return length(px - cx, py - cy) - r; }

    // Axis-aligned box centred at (cx, cy) with half sizes hw, hh and corner radius r.
    static float roundBox(float px, float py, float cx, float cy, float hw, float hh, float r) {
        const float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }

    // Distance to the segment a-b (subtract a radius for a capsule).
    static float segment(float px, float py, float ax, float ay, float bx, float by) {
        const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
        const float len2 = bax * bax + bay * bay;
        const float h = len2 > 0.0f ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
        return length(pax - bax * h, pay - bay * h);
    }

    // Ellipse with radii rx, ry; a close approximation that is exact on the outline, good for one-pixel edges.
    static float ellipse(float px, float py, float cx, float cy, float rx, float ry) {
        const float dx = (px - cx) / rx, dy = (py - cy) / ry;
        const float k0 = length(dx, dy);
        const float k1 = length(dx / rx, dy / ry);
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    }

    // Any simple polygon (convex or not), points in order.
    static float polygon(float px, float py, std::span<const Vec2> v) {
        const std::size_t n = v.size();
        if (n < 3) return 1e9f;
        float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
        float s = 1.0f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = px - v[i].x, wy = py - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            const bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    }

    static float unite(float a, float b) { return std::min(a, b); }
    static float subtract(float a, float b) { return std::max(a, -b); }
    static float intersect(float a, float b) { return std::max(a, b); }
};
