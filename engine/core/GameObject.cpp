#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject* detail::holderOf(Object& object) {
    if (object.isGameObject_) return static_cast<GameObject*>(&object);
    return &static_cast<Component&>(object).gameObject();
}

void detail::addHold(GameObject& object) { ++object.holds_; }

void detail::dropHold(GameObject& object) {
    if (--object.holds_ == 0) delete &object;
}

namespace {
const InternedName& untagged() {
    static const InternedName tag("Untagged");
    return tag;
}
}  // namespace

GameObject::GameObject(World& world, InternedName name)
    : world_(&world), name_(name), tag_(untagged()), transform_(*this) {
    slot_ = detail::ObjectSlots::take();
    isGameObject_ = true;
}

GameObject::~GameObject() {
    // First: from here on every link to this object or its components gives nullptr, also inside their destructors.
    detail::ObjectSlots::release(slot_);
}

Engine& GameObject::engine() const { return world_->engine(); }

void GameObject::setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    transform_.noteWatchedChange();  // the trigger pass keeps each volume's layer
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = !transform_.parent_ || transform_.parent_->gameObject().activeInHierarchy_;
    world_->changeActivation(*this, parentActive && active);
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint32_t hooks) {
    component->gameObject_ = this;
    component->slot_ = slot_;
    Component& added = *component;
    components_.push_back(std::move(component));
    world_->componentAdded(*this, added, hooks);
}

}  // namespace engine
