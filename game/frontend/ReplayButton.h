#pragma once
// A WATCH button for a recorded match: the game over's (the match being played), the profile's (the best run
// kept) and each row of the ranking screen (the recording of the match the run was part of). It asks the
// run's ReplayDesk; where there is no desk (a playback of a recorded match) a press does nothing. Each time it
// is shown it looks whether there is something to watch: when there is not, it cannot be pressed and its
// caption says so. It sits on the button's object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class ReplayDesk;

class ReplayButton : public engine::Behaviour {
public:
    enum class Watches { ThisMatch, BestRun, Recording };
    static constexpr const char* kWatchText = "WATCH";
    static constexpr const char* kNothingText = "NO REPLAY";

    ReplayDesk* desk = nullptr;
    Watches watches = Watches::Recording;
    // Watches::Recording: the recording's name in the replays folder (empty: none), and the title it is shown under.
    std::string recording;
    std::string title;
    // A label below the button (the button itself is found on the object).
    engine::Ref<engine::Text> caption;
    // The caption's two texts: something to watch, nothing to watch.
    std::string watchText = kWatchText;
    std::string nothingText = kNothingText;

    void onEnable() override { refresh(); }
    // Looks again whether there is something to watch.
    void refresh();
    // The button's handler.
    void watch();
    bool canWatch() const;
};
