/*
 * Turns NAME@SECONDS text into timed presses and fires each one from the frame update once its
 * time is reached. The list is filled from outside and must be complete before the first update,
 * which sorts it; after that a cursor walks it once, front to back.
 */
#include "game/tools/ButtonPresser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <charconv>
#include <cmath>

bool ButtonPresser::parse(const std::string& text, Press& out) {
    const auto at = text.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return false;
    double seconds = 0.0;
    const char* begin = text.data() + at + 1;
    const char* end = text.data() + text.size();
    auto [p, e] = std::from_chars(begin, end, seconds);
    if (e != std::errc() || p != end || !std::isfinite(seconds) || seconds < 0.0) return false;
    out = {text.substr(0, at), seconds};
    return true;
}

void ButtonPresser::awake() { engine().world().dontDestroyOnLoad(gameObject()); }

void ButtonPresser::update() {
    if (!sorted_) {  // the list is filled after creation
        // Stable, so presses with equal times keep the order they were added in.
        std::stable_sort(presses.begin(), presses.end(),
                         [](const Press& a, const Press& b) { return a.atSeconds < b.atSeconds; });
        sorted_ = true;
    }
    const double now = engine().time().realtimeSinceStartup();
    while (next_ < presses.size() && presses[next_].atSeconds <= now + engine::Time::kDueTolerance) {
        // The cursor moves on before the lookup, so a failed press is logged once and not tried
        // again.
        const Press& press = presses[next_++];
        engine::GameObject* object = engine().find(press.button);
        if (!object || !object->getComponent<engine::Button>()) {
            engine::log::error("press at {} s: no button \"{}\" on screen", press.atSeconds, press.button);
            continue;
        }
        if (!engine().ui().requestPress(*object)) {
            engine::log::error("press at {} s: \"{}\" cannot be pressed now", press.atSeconds, press.button);
        }
    }
}
