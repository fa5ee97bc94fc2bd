#pragma once
// What keeps a game object's memory: the world holds its top-level objects, a parent its children, an OwningRef
// the object it points at. The count sits in the object itself; the last hold to go frees it (with its components
// and, through their holds, its children).
//
// Engine-internal: game code links with Ref and, rarely, OwningRef.

namespace engine {

class GameObject;

namespace detail {
void addHold(GameObject& object);
void dropHold(GameObject& object);
}  // namespace detail

class ObjectHold {
public:
    ObjectHold() = default;
    explicit ObjectHold(GameObject* object) : object_(object) {
        if (object_) detail::addHold(*object_);
    }
    ObjectHold(const ObjectHold& other) : ObjectHold(other.object_) {}
    ObjectHold(ObjectHold&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ObjectHold& operator=(ObjectHold other) noexcept {
        GameObject* kept = object_;
        object_ = other.object_;
        other.object_ = kept;
        return *this;
    }
    ~ObjectHold() { reset(); }

    void reset() {
        if (GameObject* object = object_) {
            object_ = nullptr;
            detail::dropHold(*object);
        }
    }

    GameObject* get() const { return object_; }
    GameObject* operator->() const { return object_; }
    GameObject& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const ObjectHold& a, const ObjectHold& b) { return a.object_ == b.object_; }
    friend bool operator==(const ObjectHold& a, const GameObject* b) { return a.object_ == b; }

private:
    GameObject* object_ = nullptr;
};

}  // namespace engine
