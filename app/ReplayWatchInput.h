#pragma once
// The window's events for a watched recording: Space or P pauses, 1 to 4 choose 0.5×, 1×, 2×, 4×, Left and
// Right seek 10 s, Home goes back to the start, Escape, Backspace or Q is the way back, and a left click works
// the controls. The replay command's window and the game's share them.
union SDL_Event;
class ReplayWatch;

class ReplayWatchInput {
public:
    // pixelsPerPoint: the window's drawn pixels per event coordinate.
    static void handle(const SDL_Event& event, ReplayWatch& watch, float pixelsPerPoint);
};
