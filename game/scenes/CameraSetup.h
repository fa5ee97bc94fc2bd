#pragma once
// The match camera: high above the arena looking down, with the zoom animator's parameters and the follow
// component. The code zoom is this size plus 5 per unit of thickness, and a snake is never thinner than 1: at 52
// the code zoom starts exactly at 57, the size the opening animation settles on, and only widens as the snake
// grows (60 at 21,000 points), so the first meal never snaps the view inward.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class Snake;

class CameraSetup {
public:
    static constexpr float kHeight = 100.0f;
    static constexpr float kOrthographicSize = 52.0f;

    // Builds the camera; with a player snake given, the camera follows it and the snake zooms it.
    static engine::GameObject& build(engine::Engine& engine, Snake* player);
};
