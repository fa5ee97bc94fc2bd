#pragma once
// The match scene's "Skins_Manager": one ColorTemplate per skin, 0 to 14, each with that skin's body picture and
// its two colours (primary, secondary).
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class SkinsSetup {
public:
    static engine::GameObject& build(engine::Engine& engine);
};
