#pragma once
// One skin's body picture: every body segment of a snake with this skin shows bodySprite.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <vector>

class ColorTemplate : public engine::Component {
public:
    std::vector<engine::Color> colors;  // the skin's palette; kept for the scene data, not read by the game
    const engine::Sprite* bodySprite = nullptr;
};
