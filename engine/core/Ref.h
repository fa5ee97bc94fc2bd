#pragma once
// A reference to a game object or a component that knows when the object is gone.
//
//   Ref<Snake> target = Ref<Snake>::to(snake);
//   if (target) ...           // existence test: false once the object has been removed
//   target->points            // still readable after removal, as long as this Ref lives
//
// A Ref shares ownership of the whole object (a component Ref keeps its game object, and so every component on
// it, readable), so it can never dangle. It does not keep the object in its scene: removal still happens.
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;

// T may be incomplete where a Ref<T> is declared (two components that refer to each other); the check that T is
// a game object or a component waits until a Ref<T> is actually made.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> pointer) : pointer_(std::move(pointer)) {
        static_assert(std::is_base_of_v<Object, T>, "Ref points at game objects and components only");
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : pointer_(other.shared()) {}

    // Makes a Ref from a live object or component (nullptr gives an empty Ref).
    static Ref to(T* object);
    static Ref to(T& object) { return to(&object); }

    bool exists() const { return pointer_ && !pointer_->isDestroyed(); }
    explicit operator bool() const { return exists(); }

    // The object itself, also after its removal (nullptr only for an empty Ref).
    T* get() const { return pointer_.get(); }
    T* operator->() const { return pointer_.get(); }
    T& operator*() const { return *pointer_; }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(pointer_));
    }

    void reset() { pointer_.reset(); }
    const std::shared_ptr<T>& shared() const { return pointer_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.pointer_ == b.pointer_; }
    friend bool operator==(const Ref& a, const T* b) { return a.pointer_.get() == b; }

private:
    std::shared_ptr<T> pointer_;
};

namespace detail {
// Defined in GameObject.h: the owning pointer of the game object that holds this object.
std::shared_ptr<GameObject> owningObject(Object& object);
}  // namespace detail

template <class T>
Ref<T> Ref<T>::to(T* object) {
    if (!object) return {};
    return Ref<T>(std::shared_ptr<T>(detail::owningObject(*object), object));
}

}  // namespace engine
