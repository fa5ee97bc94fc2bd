#pragma once
// The match camera: high above the arena looking down, with the zoom animator's parameters and the follow
// component. The orthographic size is the opening view; the zoom widens it by 5 per unit of thickness, so a
// starting snake sees 55 and the biggest about 57, the size the opening animation settles on.
namespace engine {
class Engine;
class GameObject;
}

class Snake;

class CameraSetup {
public:
    static constexpr float kHeight = 100.0f;
    static constexpr float kOrthographicSize = 50.0f;

    // Builds the camera; with a player snake given, the camera follows it and the snake zooms it.
    static engine::GameObject& build(engine::Engine& engine, Snake* player);
};
