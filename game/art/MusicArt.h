#pragma once
// The two background music tracks, stereo 44100 Hz int16, synthesised from a score of parts (intro, themes,
// breakdown, bridge, outro), each with its own arrangement, so a track runs over two minutes before it repeats:
// "musicMenu" (relaxed, 100 beats a minute, C major, 56 bars = 134.4 s) and "musicMatch" (driving, 126 beats a
// minute, A minor, 64 bars = about 121.9 s). Each track is exactly periodic: notes that ring past the end are
// folded back onto the start, so playing the buffer on repeat has no seam. Peaks sit at 0.8 of full scale.
// The samples are 4 bytes a frame: 23.7 MB for the menu track, 21.5 MB for the match track. Making a track holds
// 8 bytes a frame more (its mix in floats) until it is done; its four-bar pieces are made on every core.
#include "engine/audio/PcmBuffer.h"

#include <string>
#include <vector>

class MusicArt {
public:
    // One part of a track, in seconds from the track's start.
    struct Section {
        std::string name;
        double start = 0;
        double seconds = 0;
        int bars = 0;
    };

    static engine::PcmBuffer menu();
    static engine::PcmBuffer match();
    static std::vector<Section> menuSections();
    static std::vector<Section> matchSections();
};
