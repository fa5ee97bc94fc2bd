#pragma once
// Paints the snakes: a body segment ("body0".."body14") and a head ("head0".."head14") for every skin.
// Both are drawn in the same local space: a disc of radius 50 around the origin, so a head and its segments are
// drawn at one scale (in a 128×128 sprite the disc spans 100 pixels; the margin holds shadows, halos, horns,
// antennae and the tongue). Heads face up (toward row 0), the direction of travel. Body pictures are round and
// the same under rotation, so segments can be drawn turned or not.
#include "engine/render/Pixmap.h"
#include "game/art/Raster.h"
#include "game/art/SkinPalette.h"

class SnakeArt {
public:
    static constexpr int spriteSize = 128;
    static constexpr float discRadius = 50.0f;

    // At the canvas's current transform (local origin = disc centre).
    static void paintBody(Raster& canvas, const Skin& skin, int skinIndex);
    static void paintHead(Raster& canvas, const Skin& skin, int skinIndex);

    static engine::Pixmap body(int skinIndex);
    static engine::Pixmap head(int skinIndex);

private:
    static void paintDisc(Raster& canvas, const Skin& skin, int skinIndex, bool isHead);
    static void paintEyes(Raster& canvas, const Skin& skin);
    static void paintEye(Raster& canvas, const Skin& skin, float x, float y, float side);
    static void paintDecorUnder(Raster& canvas, const Skin& skin);
    static void paintDecorOver(Raster& canvas, const Skin& skin, int skinIndex);
};
