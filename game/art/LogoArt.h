#pragma once
// The splash logo "logo", 640×320: a coiled snake (skin 0) above the title "COIL ARENA" in chunky outlined
// letters, on a transparent background. Draw it centred with a white tint; it scales down well.
#include "engine/render/Pixmap.h"

class LogoArt {
public:
    static constexpr int width = 640;
    static constexpr int height = 320;

    static engine::Pixmap logo();
};
