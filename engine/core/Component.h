#pragma once
// A part attached to a game object. Plain components hold state (a sprite drawer, a trigger volume);
// Behaviour adds the life-cycle hooks. The game object owns its components.
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class LinkList;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component keeps its state but takes no part (no hooks, not drawn, no contacts).
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isBehaviourComponent() const { return isBehaviour_; }

    // Lists the links the scene builder must set (see LinkList): a test walks every built scene with it, so
    // the component itself uses those links without a guard.
    virtual void expectLinks(LinkList& /*links*/) const {}

protected:
    Component() = default;
    // The world calls these when the component joins its object and when the object is removed; engine
    // components use them to register with their subsystem (a trigger volume with the physics, for example).
    virtual void attached() {}
    virtual void detached() {}
    // The object became active or inactive in the hierarchy.
    virtual void activationChanged(bool /*active*/) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
