/*
 * Builds and frees scene objects, each in one memory block that can also hold its component list
 * and components, and passes changes of activation and components on to the World. A component
 * either sits in its object's block or has its own allocation, and the destructor has to tell the
 * two apart. Lifetime is counted in holds: the drop that reaches zero frees the object at once.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <cstddef>
#include <new>

namespace engine {

GameObject* detail::holderOf(Object& object) {
    if (object.isGameObject_) return static_cast<GameObject*>(&object);
    return &static_cast<Component&>(object).gameObject();
}

void detail::addHold(GameObject& object) { ++object.holds_; }

void detail::dropHold(GameObject& object) {
    if (--object.holds_ == 0) GameObject::free(object);
}

namespace {
// Integer division drops the remainder, so n rounds up to a multiple of align: 20 with align 8
// gives 27 / 8 * 8 = 24.
constexpr std::size_t alignUp(std::size_t n, std::size_t align) { return (n + align - 1) / align * align; }
// Components start on the allocator's own alignment, so the offsets a template measured hold in every block.
constexpr std::size_t kComponentsStart = alignUp(sizeof(GameObject), alignof(ComponentEntry));
}  // namespace

GameObject::Made GameObject::make(World& world, InternedName name, std::uint16_t components,
                                  std::uint32_t componentBytes) {
    // The component area starts on max_align_t, so offsets inside it stay aligned; without
    // component bytes this padding is left out of the total.
    const std::size_t room = alignUp(kComponentsStart + components * sizeof(ComponentEntry), alignof(std::max_align_t));
    const std::size_t total = componentBytes ? room + componentBytes
                                             : kComponentsStart + components * sizeof(ComponentEntry);
    char* block = static_cast<char*>(::operator new(total));
    auto* object = new (block) GameObject(world, name);
    if (components) {
        object->components_.useRoom(reinterpret_cast<ComponentEntry*>(block + kComponentsStart), components);
    }
    return {object, componentBytes ? block + room : nullptr, componentBytes ? block + total : nullptr};
}

void GameObject::free(GameObject& object) {
    // The block came from raw operator new and is larger than a GameObject, so destruction and
    // release are separate steps.
    object.~GameObject();
    ::operator delete(static_cast<void*>(&object));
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
    for (const ComponentEntry& c : components_) {
        if (static_cast<Object*>(c.get())->placed_) {
            c->~Component();  // its memory is part of this object's block
        } else {
            delete c.get();
        }
    }
}

void* GameObject::roomFor(std::size_t size, std::size_t align) {
    return awaitingBuild_ ? world_->roomInBuild(*this, size, align) : nullptr;
}

Engine& GameObject::engine() const { return world_->engine(); }

void GameObject::setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = static_cast<std::int16_t>(layer);
    transform_.noteWatchedChange();  // the trigger pass keeps each volume's layer
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent, setActive(true) only
    // records the wish: the World is passed false.
    const bool parentActive = !transform_.parent_ || transform_.parent_->gameObject().activeInHierarchy_;
    world_->changeActivation(*this, parentActive && active);
}

void GameObject::attach(Component& component, std::uint32_t hooks) {
    component.gameObject_ = this;
    // The component shares its object's slot, so releasing that one slot in the destructor ends
    // links to both. Owner and slot are set before the World hears of the component.
    component.slot_ = slot_;
    components_.push(&component);
    world_->componentAdded(*this, component, hooks);
}

}  // namespace engine
