#pragma once
// The two background music loops, stereo 44100 Hz int16, synthesised from a short score: "musicMenu" (relaxed,
// 100 beats a minute, C major, 16 bars = 38.4 s) and "musicMatch" (driving, 126 beats a minute, A minor,
// 16 bars = about 30.5 s). Each loop is exactly periodic: notes that ring past the end are folded back onto the
// start, so playing the buffer on repeat has no seam. Peaks sit at 0.8 of full scale.
#include "engine/audio/PcmBuffer.h"

class MusicArt {
public:
    static engine::PcmBuffer menu();
    static engine::PcmBuffer match();
};
