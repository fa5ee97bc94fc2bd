#include "game/frontend/SkinPreview.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "game/art/SkinPalette.h"
#include "game/progress/SkinsGroundManager.h"

#include <algorithm>
#include <string>

void SkinPreview::refresh() {
    // A skin outside the art's range is refused by the unlock itself; the picture just stays in range.
    const int skin = std::clamp(record->currentE, 0, SkinPalette::count - 1);
    if (skin == shown_) return;
    shown_ = skin;
    const std::string n = std::to_string(skin);
    head->sprite = engine().sprites().load("head" + n);
    for (const auto& segment : body) segment->sprite = engine().sprites().load("body" + n);
    name->text = std::string(SkinPalette::skin(skin).name);
}

void SkinPreview::expectLinks(engine::LinkList& links) const {
    links.expect("record", record);
    links.expect("head", head);
    links.expectEach("body", body);
    links.expect("name", name);
}
