#pragma once
// The splash logo "logo", 640×320: a coiled snake (skin 0) above the title "COIL ARENA" in chunky outlined
// letters, on a transparent background. Draw it centred with a white tint; it scales down well.
#include "engine/render/Pixmap.h"

class Raster;

class LogoArt {
public:
    static constexpr int width = 640;
    static constexpr int height = 320;

    static engine::Pixmap logo();

    // The logo's coiled snake centred on (cx, cy) in pixels, `size` times as large as in the logo (about 190
    // pixels across at 1). Fewer turns give fewer, larger segments (small icons). The canvas's transform is kept.
    static void paintCoil(Raster& canvas, float cx, float cy, float size = 1.0f, float turns = 2.1f);
};
