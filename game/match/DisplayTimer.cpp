#include "game/match/DisplayTimer.h"

#include "engine/core/Engine.h"
#include "game/match/PhotonGameManager.h"

#include <fmt/format.h>

namespace {

void publish(float minutes) {
    if (PhotonGameManager::Instance) PhotonGameManager::Instance->gameTimeCheck = minutes;
}

}  // namespace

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
    if (timer) {
        timer->text = fmt::format("{}:{}:{}", static_cast<int>(minutes), static_cast<int>(seconds),
                                  static_cast<int>(miliseconds));
    }
}
