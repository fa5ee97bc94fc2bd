#include "game/frontend/SkinPreview.h"

#include "engine/core/Engine.h"
#include "game/art/SkinPalette.h"
#include "game/progress/SkinsGroundManager.h"

#include <algorithm>
#include <string>

void SkinPreview::refresh() {
    if (!record) return;
    // A skin outside the art's range is refused by the unlock itself; the picture just stays in range.
    const int skin = std::clamp(record->currentE, 0, SkinPalette::count - 1);
    if (skin == shown_) return;
    shown_ = skin;
    const std::string n = std::to_string(skin);
    if (head) head->sprite = engine().sprites().load("head" + n);
    for (const auto& segment : body) {
        if (segment) segment->sprite = engine().sprites().load("body" + n);
    }
    if (name) name->text = std::string(SkinPalette::skin(skin).name);
}
