#pragma once
// The look of a WATCH button, the same wherever a recorded match can be watched from (the game over, the
// profile): a violet button with the play sign before its text, carrying the ReplayButton that asks the run's
// replay desk. The caption follows what there is to watch.
#include "game/frontend/ReplayButton.h"
#include "game/scenes/Placement.h"

#include <string>

namespace engine {
class GameObject;
}

class HudStyle;

class WatchButton {
public:
    static constexpr engine::Color kColor{0.56f, 0.42f, 0.95f, 1.0f};

    // text: the caption while there is something to watch (room is left before it for the play sign).
    static ReplayButton& build(const HudStyle& style, engine::GameObject& parent, const std::string& name,
                               const std::string& text, float fontSize, const Placement& where, ReplayDesk* replays,
                               ReplayButton::Watches watches);
};
