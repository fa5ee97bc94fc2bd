#include "game/frontend/GroundManager.h"

#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/progress/SkinsGroundManager.h"

#include <cstddef>

void GroundManager::start() {
    for (const engine::Ref<engine::GameObject>& ground : MaterialSelection) {
        if (ground) ground->setActive(false);
    }
    const int count = static_cast<int>(MaterialSelection.size());
    int chosen = skinsGround->groundValue;
    // A saved or chosen ground the scene does not have must still leave the match a floor.
    const auto has = [&](int i) { return i >= 0 && i < count && MaterialSelection[static_cast<std::size_t>(i)]; };
    if (!has(chosen)) {
        engine::log::error("GroundManager on {}: there is no ground {} of {}, ground 0 is used", gameObject().name(),
                           chosen, count);
        chosen = 0;
        if (!has(chosen)) {
            engine::log::error("GroundManager on {}: no ground 0 either, the match has no floor", gameObject().name());
            return;
        }
    }
    MaterialSelection[static_cast<std::size_t>(chosen)]->setActive(true);
}

void GroundManager::expectLinks(engine::LinkList& links) const {
    // The floors may have gaps: a ground the scene lacks falls back to ground 0.
    links.expect("skinsGround", skinsGround);
}
