#pragma once
// Shows or hides an object's pictures together with those of all its descendants.
namespace engine {
class GameObject;
}

class BehaviorUtils {
public:
    // Sets the enabled flag of the object's sprite drawer to visible, then does the same for each child in
    // child order, recursively. Objects without a drawer are passed through.
    static void MakeVisible(engine::GameObject& obj, bool visible);
};
