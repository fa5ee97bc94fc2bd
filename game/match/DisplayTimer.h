#pragma once
// The clock of timed mode: four minutes counted down and shown as minutes, then seconds and hundredths with two
// digits each ("3:59:98", "0:09:07"), with the minutes left published in the match manager's gameTimeCheck.
// Once the last second has run out, minutes is -1: every snake's head dies on seeing it, the clock reads
// "0:00:00" and stands still, and the match manager puts up its time's-up banner. It sits on an object that is
// active only in timed mode, since its count starts with its first frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

class DisplayTimer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timer;
    float minutes = 4.0f;
    float seconds = 0.0f;
    // Hundredths of the current second, counting 100 per second (whatever the name says).
    float miliseconds = 0.0f;

    void update() override;

    // The text for a reading of the count; never negative ("0:00:00" once the time is up).
    static std::string clockText(float minutes, float seconds, float miliseconds);
};
