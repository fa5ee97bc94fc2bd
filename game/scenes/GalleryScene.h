#pragma once
// The "Gallery": every head, skin, food, booster, ground and icon of the game's art, and one of each widget, over
// a living arena backdrop. For looking at the art and the widgets (--scene Gallery).
namespace engine {
class Engine;
}

class GalleryScene {
public:
    static void build(engine::Engine& engine);
};
