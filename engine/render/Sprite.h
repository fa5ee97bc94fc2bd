#pragma once
// A named picture made at start-up. Components hold `const Sprite*` handed out by Sprites::load.
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    int id = -1;
    int width = 0;
    int height = 0;
};

}  // namespace engine
