#pragma once
// Base of the components that exist once while the application runs and survive scene changes (GameSettings,
// AdManager). Instance finds or creates the one object; a copy that a later scene brings along removes itself on
// creation, and the first one stays.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <string>
#include <typeinfo>

// The name of a type as written in the code ("GameSettings"), for the object Instance creates.
std::string singletonObjectName(const std::type_info& type);

template <class T>
class GenericSingletonClass : public engine::Behaviour {
public:
    // The one live instance, or none. Cleared when its object is removed, so it never outlives its engine.
    static inline engine::Ref<T> instance;

    // The singleton, found among the active objects or created on an object named after the type.
    static T& Instance(engine::Engine& engine) {
        if (instance) return *instance;
        if (T* found = engine.world().template findObjectOfType<T>()) {
            instance = engine::Ref<T>::to(found);
            return *found;
        }
        engine::GameObject& object = engine.createObject(singletonObjectName(typeid(T)));
        T& created = object.template addComponent<T>();  // awake registers it, unless a scene build holds hooks
        instance = engine::Ref<T>::to(created);
        return created;
    }

    void awake() override {
        T* self = static_cast<T*>(this);
        // An instance that Instance registered before this hook ran (inside a scene build) is this one, not a
        // copy: it must not remove itself.
        if (instance && instance.get() != self) {
            engine().destroy(gameObject());
            return;
        }
        instance = engine::Ref<T>::to(self);
        engine().world().dontDestroyOnLoad(gameObject());
    }
};
