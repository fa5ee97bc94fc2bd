#pragma once
// `coil-arena replay FILE [--headless] [--report FILE] [--screenshot FILE] [--at S] [--window WxH] [--speed X]`:
// plays a recorded match. In the window: at its own speed, with pause (Space or the button), 0.5×, 1×, 2× and 4×
// (keys 1 to 4 or the buttons), and the seek bar (a click, or Left and Right for ten seconds back and on);
// Escape closes it. Headless: the whole match at once; --report writes the report the match's run wrote.
// A file that cannot be played (not a replay, empty, truncated, damaged, another build's) is one error line and
// exit code 1, as is a playback that parts from its recording; a bad option is exit code 2.
int runReplayCommand(int argc, char** argv);
