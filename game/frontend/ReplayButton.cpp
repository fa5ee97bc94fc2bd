/*
 * Turns the choice in watches into a question or a playback request to the desk. refresh sets the
 * button and its caption from canWatch, while watch acts on a press without asking canWatch again.
 */
#include "game/frontend/ReplayButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/ReplayDesk.h"

bool ReplayButton::canWatch() const {
    if (!desk) return false;
    switch (watches) {
        case Watches::ThisMatch: return desk->canWatchMatch();
        case Watches::BestRun: return desk->bestRun().has_value();
        // The name is tested first, so an empty one never reaches the desk.
        case Watches::Recording: return !recording.empty() && desk->has(recording);
    }
    return false;
}

void ReplayButton::refresh() {
    // The game over's button stays as it is: a playback of the match presses it where the player did.
    if (watches == Watches::ThisMatch) return;
    const bool can = canWatch();
    if (auto* button = gameObject().getComponent<engine::Button>()) button->setInteractable(can);
    if (caption) caption->text = can ? watchText : nothingText;
}

void ReplayButton::watch() {
    if (!desk) {
        engine::log::info("ReplayButton: no replays in this run; nothing to watch");
        return;
    }
    switch (watches) {
        case Watches::ThisMatch: desk->watchMatch(); break;
        case Watches::BestRun:
            // Asked for anew at the press; if there is no best run by then, nothing is played.
            if (auto best = desk->bestRun()) desk->watch(*best, title);
            break;
        case Watches::Recording: desk->watch(recording, title); break;
    }
}
