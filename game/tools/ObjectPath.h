#pragma once
// A name for an object that finds it again in another run of the same scene: the names from the top of its tree
// down, each with its place among the live siblings (or top-level objects) of that name, "Canvas#0/Panel#0/Leave#0".
// A recorded press names its control this way, since the object itself exists only in the run that made it.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ObjectPath {
public:
    static std::string of(const engine::GameObject& object);
    // The live object at that path, or nullptr.
    static engine::GameObject* find(const engine::World& world, std::string_view path);
};
