#include "game/frontend/coinsUpdate.h"

#include "engine/core/Log.h"
#include "game/progress/CoinsManager.h"

#include <string>

void coinsUpdate::onEnable() {
    if (coinsCountMain && totalCoinsScript) coinsUpdater();
}

void coinsUpdate::coinsUpdater() {
    if (!coinsCountMain || !totalCoinsScript) {
        engine::log::error("coinsUpdate: {} not linked; the coin label is not updated",
                           coinsCountMain ? "the progress record is" : "the label is");
        return;
    }
    coinsCountMain->text = std::to_string(totalCoinsScript->persistantCoins);
    shown_ = totalCoinsScript->persistantCoins;
    showing_ = true;
}

void coinsUpdate::update() {
    // One comparison a frame; the text is made only when the balance moved.
    if (showing_ && coinsCountMain && totalCoinsScript && totalCoinsScript->persistantCoins != shown_) coinsUpdater();
}
