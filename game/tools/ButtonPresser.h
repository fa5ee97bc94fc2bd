#pragma once
// Presses buttons by name at set times of the run, as a person would (the control is selected, then pressed):
// for screenshots of the menu's screens and for scripted demos. It survives scene changes. A button that is not
// there, or cannot be pressed, when its time comes is one error line.
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

class ButtonPresser : public engine::Behaviour {
public:
    struct Press {
        std::string button;
        // Seconds of wall-clock time since the start (virtual under a fixed frame time): an advertisement on
        // screen holds game time, and a press must still come.
        double atSeconds = 0.0;
    };

    // Parses "NAME@SECONDS"; false when it is not that shape.
    static bool parse(const std::string& text, Press& out);

    std::vector<Press> presses;

    void awake() override;
    void update() override;

    std::size_t done() const { return next_; }

private:
    std::size_t next_ = 0;
    bool sorted_ = false;
};
