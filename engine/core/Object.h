#pragma once
// Common base of everything a Ref can point at: game objects and their components.
// Removal marks the object; the memory stays for as long as someone holds a Ref to it.

namespace engine {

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
    bool destroyed_ = false;
};

}  // namespace engine
