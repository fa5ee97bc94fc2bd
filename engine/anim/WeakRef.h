#pragma once
// A reference to a component that does not keep it alive. An animator's states point at components, often on
// the animator's own object; a Ref there would make the object own itself and never be freed.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {

template <class T>
class WeakRef {
public:
    static WeakRef to(T& object) {
        WeakRef ref;
        ref.owner_ = detail::owningObject(object);
        ref.object_ = &object;
        return ref;
    }

    // Runs f on the object while it exists (not removed); otherwise does nothing. Returns whether it ran.
    template <class F>
    bool ifExists(F&& f) const {
        const std::shared_ptr<GameObject> keep = owner_.lock();
        if (!keep || object_->isDestroyed()) return false;
        f(*object_);
        return true;
    }

private:
    std::weak_ptr<GameObject> owner_;
    T* object_ = nullptr;
};

}  // namespace engine
