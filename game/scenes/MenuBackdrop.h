#pragma once
// The living arena behind the menu: the chosen ground under a slow camera, food scattered about and a few snakes
// gliding round the middle.
namespace engine {
class Engine;
}

class MenuBackdrop {
public:
    static void build(engine::Engine& engine, int ground);
};
