#pragma once
// Interface icons, 128×128, transparent around: "iconLock", "iconCoin", "iconShield", "iconMagnet", "iconClock",
// "iconTrophy", "iconGift", "iconProfile", "iconMedal", "iconHourglass" are fully coloured with ink outlines (draw with
// a white tint); "iconSettings" and "iconPlay" are white with a soft shadow, meant to sit on a tinted button (a tint
// recolours them).
#include "engine/render/Pixmap.h"

#include <string_view>

class IconArt {
public:
    static constexpr int spriteSize = 128;
    enum class Kind { Lock, Coin, Shield, Magnet, Clock, Trophy, Gift, Settings, Play, Profile, Medal, Hourglass };
    static constexpr int count = 12;

    static engine::Pixmap icon(Kind kind);
    static std::string_view name(Kind kind);
};
