#pragma once
// The way from start-up to the menu of a first start, for tests that play the whole game: on a first start the
// gift calendar opens by itself a moment after the menu, with its first day to close; here it is closed as a
// player closes it, so that the menu is what the test starts from.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace testing_support {

// Runs frames until the active scene is `name`, for at most `seconds`; true if it got there.
inline bool runUntilScene(engine::Engine& engine, const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && engine.scenes().activeScene().name != name; ++i) {
        engine.step();
    }
    return engine.scenes().activeScene().name == name;
}

// From the splash (or anywhere before the menu) to the menu with the calendar closed. False when a step did not
// get there: no menu within 4 s, or no calendar to close.
inline bool reachMenuPastTheCalendar(engine::Engine& engine) {
    if (!runUntilScene(engine, "Home", 4.0)) return false;
    // The calendar opens 2 s after the menu's first frame.
    for (int i = 0; i < static_cast<int>(2.5 * 60.0); ++i) engine.step();
    for (const char* close : {"Day1Close", "GiftsClose"}) {
        engine::GameObject* button = engine.find(close);
        if (!button || !engine.ui().pressButton(*button)) return false;
        engine.step();
    }
    return true;
}

}  // namespace testing_support
