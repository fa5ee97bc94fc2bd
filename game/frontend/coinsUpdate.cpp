/*
 * Copies the coin balance into a text label and remembers the number written, so that update can
 * compare integers. update does nothing until coinsUpdater has run once.
 */
#include "game/frontend/coinsUpdate.h"

#include "engine/core/LinkList.h"
#include "game/progress/CoinsManager.h"

#include <string>

void coinsUpdate::onEnable() {
    if (coinsCountMain && totalCoinsScript) coinsUpdater();
}

void coinsUpdate::coinsUpdater() {
    coinsCountMain->text = std::to_string(totalCoinsScript->persistantCoins);
    shown_ = totalCoinsScript->persistantCoins;
    // A separate flag, because shown_ starts at 0, which can also be a real balance.
    showing_ = true;
}

void coinsUpdate::update() {
    // One comparison a frame; the text is made only when the balance moved.
    if (showing_ && totalCoinsScript->persistantCoins != shown_) coinsUpdater();
}

void coinsUpdate::expectLinks(engine::LinkList& links) const {
    links.expect("coinsCountMain", coinsCountMain);
    links.expect("totalCoinsScript", totalCoinsScript);
}
