#include "game/frontend/SkinCollection.h"

#include "engine/core/Log.h"

void SkinCollection::back() {
    engine::log::info("back ho");
    if (mainMenuCanvas) {
        mainMenuCanvas->setActive(true);
    } else {
        engine::log::error("SkinCollection on {}: no main menu canvas to return to", gameObject().name());
    }
    const bool closed = skinCollectionCanvas.ifExists([](engine::GameObject& screen) { screen.setActive(false); });
    if (!closed) engine::log::error("SkinCollection on {}: no skin collection canvas to close", gameObject().name());
}
