#include "game/frontend/SkinCollection.h"

#include "engine/core/Log.h"

void SkinCollection::back() {
    engine::log::info("back ho");
    if (mainMenuCanvas) {
        mainMenuCanvas->setActive(true);
    } else {
        engine::log::error("SkinCollection on {}: no main menu canvas to return to", gameObject().name());
    }
    if (skinCollectionCanvas) {
        skinCollectionCanvas->setActive(false);
    } else {
        engine::log::error("SkinCollection on {}: no skin collection canvas to close", gameObject().name());
    }
}
