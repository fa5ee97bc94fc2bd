#pragma once
// Data asset shared by all scenes: whether the background music is to play. Kept in memory for the run only.
class SoundsManager {
public:
    bool backAudioPlaying = true;
};
