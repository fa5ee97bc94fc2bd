#pragma once
// One round badge per booster kind, 128×128, fully coloured (draw with a white tint): "boosterSpeed" (orange,
// lightning), "boosterSlow" (blue, snail), "boosterZoomOut" (violet, magnifier), "boosterShield" (green, shield),
// "boosterMagnet" (red, magnet), "boosterCoin" (gold, star coin). A soft halo of the badge colour surrounds each.
#include "engine/render/Pixmap.h"

#include <string_view>

class BoosterArt {
public:
    static constexpr int spriteSize = 128;
    enum class Kind { Speed, Slow, ZoomOut, Shield, Magnet, Coin };

    static engine::Pixmap booster(Kind kind);
    static std::string_view name(Kind kind);
};
