/*
 * back swaps the two canvases by activation alone, and needs both links set, which is why
 * expectLinks names both.
 */
#include "game/frontend/SkinCollection.h"

#include "engine/core/LinkList.h"
#include "engine/core/Log.h"

void SkinCollection::back() {
    engine::log::info("back ho");
    mainMenuCanvas->setActive(true);
    skinCollectionCanvas->setActive(false);
}

void SkinCollection::expectLinks(engine::LinkList& links) const {
    links.expect("mainMenuCanvas", mainMenuCanvas);
    links.expect("skinCollectionCanvas", skinCollectionCanvas);
}
