#pragma once
// The scene loader's overlay (hidden until a load starts): it covers the screen and takes every press, with the
// game's logo, "LOADING" and the progress bar the loader moves (a Slider, 0 to 1).
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class LoaderOverlay {
public:
    struct Parts {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* progressBar = nullptr;  // the Slider's object
    };
    static Parts build(engine::Engine& engine);
};
