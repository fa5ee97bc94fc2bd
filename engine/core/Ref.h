#pragma once
// Links between game objects and components.
//
//   Ref<Snake> target = Ref<Snake>::to(snake);
//   if (target) ...           // existence test: false once the object has been removed
//   target->points            // only while the object's memory is still there (see get())
//
// Ref is the link to use by default: it never keeps what it points at alive, so two components that point at each
// other free each other's objects as soon as the world lets them go, and onDestroy never has to cut links by hand.
// Once a removed object is freed (at the end of the frame that removed it), get() gives nullptr.
// A Ref is the address and the game object's slot and generation (engine/core/ObjectSlots.h): 16 bytes, no count.
//
// OwningRef is the rare link that does keep its object's memory (its game object and every component on it):
// for the few places that read a removed object's fields later on. It does not keep the object in its scene:
// removal still happens, and the existence test still turns false. Two OwningRefs that reach each other's
// objects never free them: an OwningRef must never point back at its holder.
#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectHold.h"
#include "engine/core/ObjectSlots.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;

template <class T>
class OwningRef;

// T may be incomplete where a Ref<T> is declared (two components that refer to each other); the check that T is
// a game object or a component waits until a Ref<T> is actually made.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : object_(other.object_), slot_(other.slot_), generation_(other.generation_) {}

    // Makes a Ref from a live object or component (nullptr gives an empty Ref).
    static Ref to(T* object);
    static Ref to(T& object) { return to(&object); }

    bool exists() const {
        T* object = get();
        return object && !object->isDestroyed();
    }
    explicit operator bool() const { return exists(); }

    // The object while its memory is there: also after its removal until the end of that frame, or as long as an
    // OwningRef holds it. nullptr for an empty Ref and once the object was freed.
    T* get() const { return object_ && detail::ObjectSlots::generation(slot_) == generation_ ? object_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    template <class U>
    Ref<U> as() const {
        Ref<U> cast;
        if (U* object = dynamic_cast<U*>(get())) {
            cast.object_ = object;
            cast.slot_ = slot_;
            cast.generation_ = generation_;
        }
        return cast;
    }

    void reset() { *this = Ref(); }

    // Same object: compares identity, never a freed address that a newer object may have taken.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.object_ == b.object_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    template <class U>
    friend class OwningRef;

    T* checked() const {
        T* object = get();
        COIL_ASSERT(object,
                    "a link used while empty or after its object was freed: set it in the scene builder "
                    "(and list it in expectLinks), or test it with if (link) first");
        return object;
    }

    T* object_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class OwningRef {
public:
    OwningRef() = default;
    OwningRef(std::nullptr_t) {}
    // Takes hold of what a link points at (nothing when it was already freed).
    explicit OwningRef(const Ref<T>& link) : object_(link.get()) {
        if (object_) owner_ = ObjectHold(detail::holderOf(*object_));
    }

    static OwningRef to(T* object) { return OwningRef(Ref<T>::to(object)); }
    static OwningRef to(T& object) { return to(&object); }

    bool exists() const { return object_ && !object_->isDestroyed(); }
    explicit operator bool() const { return exists(); }

    // The object itself, also after its removal (nullptr only for an empty OwningRef).
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }

    Ref<T> link() const { return object_ ? Ref<T>::to(object_) : Ref<T>(); }
    void reset() {
        owner_.reset();
        object_ = nullptr;
    }

private:
    ObjectHold owner_;
    T* object_ = nullptr;
};

template <class T>
Ref<T> Ref<T>::to(T* object) {
    static_assert(std::is_base_of_v<Object, T>, "Ref points at game objects and components only");
    Ref<T> ref;
    if (!object) return ref;
    ref.object_ = object;
    ref.slot_ = static_cast<const Object*>(object)->slot_;
    ref.generation_ = detail::ObjectSlots::generation(ref.slot_);
    return ref;
}

}  // namespace engine
