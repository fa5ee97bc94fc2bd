#pragma once
// The skin templates of the match scene, indexed by skin index (0 to 14). Carried by the scene object named
// "Skins_Manager"; it does nothing on its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/arena/ColorTemplate.h"

#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

class SkinsManager : public engine::Component {
public:
    static constexpr int kSkinCount = 15;
    static constexpr std::string_view kObjectName = "Skins_Manager";

    std::vector<engine::Ref<ColorTemplate>> colorTemplates;

    // The template for this skin index, or nullptr when the index has none.
    ColorTemplate* templateFor(int skinIndex) const;

    // The player's skin index from the preferences store ("Skin", 0 when absent). The store can be edited by
    // hand, so a value outside 0 to 14 falls back to skin 0; with logBadValue that is said in one log line.
    static int playerSkinIndex(const engine::Preferences& preferences, bool logBadValue);
};
