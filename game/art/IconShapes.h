#pragma once
// Outlines of the symbols used on boosters and interface icons, as signed distances in a space where the symbol
// spans about -32..32. Painters decide colours, outlines and shadows.
#include "game/art/ArtKit.h"

#include <array>
#include <cmath>

struct IconShapes {
    static float bolt(float x, float y) {
        static constexpr std::array<Vec2, 6> corners{{{9, -33}, {-17, 5}, {-1, 5}, {-9, 33}, {18, -8}, {2, -8}}};
        return Sdf::polygon(x, y, corners) - 1.5f;
    }

    static float shield(float x, float y) {
        static constexpr std::array<Vec2, 8> corners{
            {{0, -31}, {25, -22}, {24, 2}, {14, 20}, {0, 31}, {-14, 20}, {-24, 2}, {-25, -22}}};
        return Sdf::polygon(x, y, corners) - 2.5f;
    }

    // A horseshoe magnet, open side up; tips(x, y) is the part of it that is the two pole tips.
    static float magnet(float x, float y) {
        const float arc = std::max(std::abs(Sdf::circle(x, y, 0, 2, 18)) - 8.0f, -(y - 2.0f));
        const float legs = std::min(Sdf::roundBox(x, y, -18, -11, 8, 15, 1.5f),
                                    Sdf::roundBox(x, y, 18, -11, 8, 15, 1.5f));
        return std::min(arc, legs);
    }
    static float magnetTips(float x, float y) {
        return std::min(Sdf::roundBox(x, y, -18, -20, 8, 6, 1.5f), Sdf::roundBox(x, y, 18, -20, 8, 6, 1.5f));
    }

    static float play(float x, float y) {
        static constexpr std::array<Vec2, 3> corners{{{-14, -26}, {26, 0}, {-14, 26}}};
        return Sdf::polygon(x, y, corners) - 5.0f;
    }

    // A gear with that many teeth and a hole.
    static float gear(float x, float y, int teeth = 8) {
        const Vec2 folded = ArtKit::fold(x, y, teeth);
        const float body = Sdf::circle(x, y, 0, 0, 24.0f);
        const float tooth = Sdf::roundBox(folded.x, folded.y, 0, -28.0f, 6.5f, 7.0f, 2.5f);
        return std::max(std::min(body, tooth), -Sdf::circle(x, y, 0, 0, 10.0f));
    }

    static float magnifier(float x, float y) {
        const float lens = std::abs(Sdf::circle(x, y, -5, -5, 16.0f)) - 4.5f;
        const float handle = Sdf::segment(x, y, 8, 8, 23, 23) - 6.0f;
        return std::min(lens, handle);
    }

    // A snail seen from the side, heading left: shell, foot, a raised head and two feelers.
    static float snail(float x, float y) {
        const float shell = Sdf::circle(x, y, 6, -2, 17.0f);
        const float foot = Sdf::segment(x, y, -19, 17, 25, 17) - 5.5f;
        const float head = Sdf::segment(x, y, -19, 17, -23, 3) - 6.0f;
        const float feelers = std::min(Sdf::segment(x, y, -25, 0, -31, -13) - 2.0f,
                                       Sdf::segment(x, y, -20, -1, -17, -15) - 2.0f);
        const float tips = std::min(Sdf::circle(x, y, -31, -14, 3.6f), Sdf::circle(x, y, -17, -16, 3.6f));
        return std::min({shell, foot, head, feelers, tips});
    }
    // The shell's spiral groove, to cut or darken.
    static float snailSpiral(float x, float y) {
        const float dx = x - 6.0f, dy = y + 2.0f;
        const float distance = Sdf::length(dx, dy);
        const float turn = std::atan2(dy, dx) / (2.0f * ArtKit::pi);
        const float phase = distance / 6.5f - turn;
        const float groove = phase - std::floor(phase);
        const float gap = std::min(groove, 1.0f - groove) * 6.5f - 1.2f;
        return std::max(gap, distance - 14.0f);
    }
};
