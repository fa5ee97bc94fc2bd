#pragma once
// The browser build's running game, for the page's test hooks; nullptr before main has made it.
class GameApp;

GameApp* browserGame();
