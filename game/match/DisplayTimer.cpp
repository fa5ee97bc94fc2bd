#include "game/match/DisplayTimer.h"

#include "engine/core/Engine.h"
#include "game/match/PhotonGameManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

void publish(float minutes) {
    if (PhotonGameManager::Instance) PhotonGameManager::Instance->gameTimeCheck = minutes;
}

}  // namespace

std::string DisplayTimer::clockText(float minutes, float seconds, float miliseconds) {
    // The count itself may stand below zero for a frame (the hundredths of a frame that overshot, the minutes
    // once the time is up): what the player reads never does.
    if (minutes < 0.0f) return "0:00:00";
    const auto whole = [](float value) { return std::max(0, static_cast<int>(value)); };
    return fmt::format("{}:{:02}:{:02}", whole(minutes), whole(seconds), std::min(whole(miliseconds), 99));
}

void DisplayTimer::update() {
    if (minutes < 0.0f) {
        publish(minutes);
        return;
    }
    if (miliseconds <= 0.0f) {
        if (seconds <= 0.0f) {
            minutes -= 1.0f;
            seconds = 59.0f;
        } else {
            seconds -= 1.0f;
        }
        // What the hundredths had dropped below 0 is not carried over.
        miliseconds = 100.0f;
    }
    miliseconds -= engine().time().deltaTime() * 100.0f;
    publish(minutes);
    if (timer) timer->text = clockText(minutes, seconds, miliseconds);
    if (minutes < 0.0f && PhotonGameManager::Instance) PhotonGameManager::Instance->onTimeUp();
}
