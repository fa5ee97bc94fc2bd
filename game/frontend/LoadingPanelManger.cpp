/*
 * Keeps one holder in a static reference: the first awake claims it, and a later copy destroys its
 * own object and returns before touching the reference.
 */
#include "game/frontend/LoadingPanelManger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"

void LoadingPanelManger::awake() {
    if (instance && instance.get() != this) {
        engine::log::info("LoadingPanelManger: a holder is already in use; this copy removes its object");
        engine().destroy(gameObject());
        return;
    }
    instance = engine::Ref<LoadingPanelManger>::to(this);
}

void LoadingPanelManger::expectLinks(engine::LinkList& links) const {
    links.expect("coins", coins);
    links.expect("skin", skin);
}
