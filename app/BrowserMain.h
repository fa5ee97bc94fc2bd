#pragma once
// The browser build's running game, for the page's test hooks; nullptr before main has made it.
class GameApp;

GameApp* browserGame();

// Called after every frame the browser runs, when set: the test page looks at the game there. Set it before
// main runs (a static initialiser) or from a hook the page calls.
void setBrowserFrameWatcher(void (*watcher)());
