#pragma once
// Makes every picture of the game at start-up, by name. See the header of each painter for how its pictures are
// meant to be drawn; the list of names is names().
#include "engine/render/Pixmap.h"

#include <map>
#include <string>
#include <vector>

class SpriteArt {
public:
    static std::map<std::string, engine::Pixmap> makeAll();
    // Every name makeAll() returns, in a stable order (snakes, food, boosters, grounds, interface).
    static std::vector<std::string> names();
};
