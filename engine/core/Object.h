#pragma once
// Common base of everything a Ref can point at: game objects and their components.
// Removal marks the object; the memory stays for as long as someone holds it (see ObjectHold).
#include <cstdint>

namespace engine {

class GameObject;
class Object;

namespace detail {
GameObject* holderOf(Object& object);
}  // namespace detail

class Object {
public:
    virtual ~Object() = default;

    // True once the object was removed at the end of a frame (or its scene was left).
    bool isDestroyed() const { return destroyed_; }

protected:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    friend class GameObject;
    template <class T>
    friend class Ref;
    friend GameObject* detail::holderOf(Object&);

    // The links' slot (engine/core/ObjectSlots.h) of the game object: its own, or its holder's for a component.
    std::uint32_t slot_ = 0;
    bool destroyed_ = false;
    bool isGameObject_ : 1 = false;
    bool placed_ : 1 = false;  // a component built in its game object's block (see World::instantiate)

protected:
    // A component's flags, kept in the bytes beside the slot so that every component is a word smaller.
    bool enabled_ = true;
    bool isBehaviour_ = false;  // lets the engine skip a dynamic_cast on hot paths
};

}  // namespace engine
