#pragma once
// Makes every sound effect at start-up, by name, as mono 44100 Hz int16:
// "eat" (a rising pop), "death" (a falling, crunching sweep), "button" (a soft click), "coin" (a two-note chime),
// "booster" (a rising sweep with sparkle), "countdown" (a short beep) and "countdownGo" (the higher, longer last
// beep). Levels are set per sound, peaks at most 0.8 of full scale, so they can be mixed over the music as they are.
// The two music loops come from MusicArt; makeAll() includes them.
#include "engine/audio/PcmBuffer.h"

#include <map>
#include <string>
#include <vector>

class SoundArt {
public:
    static std::map<std::string, engine::PcmBuffer> makeAll();
    // The effects alone (makeAll() without the music).
    static std::map<std::string, engine::PcmBuffer> makeEffects();
    // Every name makeAll() returns, effects first, then "musicMenu" and "musicMatch".
    static std::vector<std::string> names();

    static engine::PcmBuffer eat();
    static engine::PcmBuffer death();
    // The start of a sprint: a short rush of air.
    static engine::PcmBuffer sprint();
    static engine::PcmBuffer button();
    static engine::PcmBuffer coin();
    static engine::PcmBuffer booster();
    static engine::PcmBuffer countdown(bool last);
};
