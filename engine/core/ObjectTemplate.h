#pragma once
// An object template: a named builder that makes a whole object tree. Copies are cheap and share the builder.
//
//   ObjectTemplate segment("Segment", [](GameObject& root) {
//       root.setTag("Snake");
//       root.addComponent<TriggerVolume>().setRadius(0.5f);
//   });
//   engine.instantiate(segment, position, rotation);
//
// The builder only assembles the tree; creation hooks (awake, onEnable) run after it returns, inside
// instantiate, once the whole tree exists.
//
// A template may have a place of its own (position and rotation of its root, the origin unturned unless given):
// Engine::instantiate(template) copies it there.
#include "engine/core/InternedName.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(InternedName name, Builder builder, const glm::vec3& position = glm::vec3(0.0f),
                   const glm::quat& rotation = glm::quat(1, 0, 0, 0))
        : data_(std::make_shared<const Data>(Data{name, std::move(builder), position, rotation})) {}

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const { return internedName(); }
    InternedName internedName() const { return data_ ? data_->name : InternedName(); }
    // The template's own place (the origin, unturned, for an empty template).
    glm::vec3 position() const { return data_ ? data_->position : glm::vec3(0.0f); }
    glm::quat rotation() const { return data_ ? data_->rotation : glm::quat(1, 0, 0, 0); }
    void build(GameObject& root) const { data_->builder(root); }

private:
    struct Data {
        InternedName name;
        Builder builder;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
