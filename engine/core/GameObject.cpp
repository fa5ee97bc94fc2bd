#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

std::shared_ptr<GameObject> detail::owningObject(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return gameObject->shared_from_this();
    return static_cast<Component&>(object).gameObject().shared_from_this();
}

namespace {
const InternedName& untagged() {
    static const InternedName tag("Untagged");
    return tag;
}
}  // namespace

GameObject::GameObject(World& world, InternedName name)
    : world_(&world), name_(name), tag_(untagged()), transform_(*this) {}

GameObject::~GameObject() = default;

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
    Component& added = *component;
    components_.push_back(std::move(component));
    world_->componentAdded(*this, added, hooks);
}

}  // namespace engine
