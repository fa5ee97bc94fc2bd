#pragma once
// A scene object: name, tag, layer, active flag, a transform and an ordered list of components it owns.
// Created through the World (Engine::createObject / instantiate); removed with World::destroy at the end of a frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Hooks.h"
#include "engine/core/InternedName.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, InternedName name);
    ~GameObject() override;

    // Names and tags are interned (engine/core/InternedName.h): every object of a template shares one copy.
    const std::string& name() const { return name_; }
    void setName(InternedName name) { name_ = name; }

    const std::string& tag() const { return tag_; }
    void setTag(InternedName tag) { tag_ = tag; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs onDisable at once on every live behaviour below and stops their routines;
    // activating runs awake (the first time) and onEnable.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Engine& engine() const;

    Ref<GameObject> ref() { return Ref<GameObject>::to(this); }
    // The slot links to this object keep (engine/core/ObjectSlots.h); a freed object's slot is taken again.
    std::uint32_t linkSlot() const { return slot_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    // This object's component or, failing that, the first in its children, depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const ComponentList& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    friend void detail::addHold(GameObject&);
    friend void detail::dropHold(GameObject&);

    // One block for the object, room for `components` list entries and `componentBytes` of components after it.
    struct Made {
        GameObject* object;
        char* room;
        char* roomEnd;
    };
    static Made make(World& world, InternedName name, std::uint16_t components, std::uint32_t componentBytes);
    // Frees what make gave (the object, its components and, through their holds, its children).
    static void free(GameObject& object);
    // Where a new component of this size may be built in the object's own block, or nullptr.
    void* roomFor(std::size_t size, std::size_t align);
    void attach(Component& component, std::uint32_t hooks);

    World* world_;
    InternedName name_;
    InternedName tag_;
    Transform transform_;
    // The fields after the list may sit in its padding: every object carries them.
    [[no_unique_address]] ComponentList components_;
    std::int16_t layer_ = 0;   // 0 to 31 (engine/physics/LayerMatrix.h)
    std::uint32_t holds_ = 0;  // see ObjectHold
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ : 1 = false;  // survives scene changes
    bool removalQueued_ : 1 = false;
    bool awaitingBuild_ : 1 = false;  // made inside a template or scene build: hooks wait until it is complete
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes a component type");
    T* component;
    if (void* room = roomFor(sizeof(T), alignof(T))) {
        component = new (room) T(std::forward<Args>(args)...);
        static_cast<Object*>(component)->placed_ = true;
    } else {
        component = new T(std::forward<Args>(args)...);
    }
    std::uint32_t hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) hooks = detail::overriddenHooks<T>();
    attach(*component, hooks);
    return *component;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : transform_.children_) {
        if (T* found = child->template getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().template getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
