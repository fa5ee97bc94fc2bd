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

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(InternedName name, Builder builder, const glm::vec3& position = glm::vec3(0.0f),
                   const glm::quat& rotation = glm::quat(1, 0, 0, 0))
        : data_(std::make_shared<const Data>(Data{name, std::move(builder), position, rotation, {}})) {}

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const { return internedName(); }
    InternedName internedName() const { return data_ ? data_->name : InternedName(); }
    // The template's own place (the origin, unturned, for an empty template).
    glm::vec3 position() const { return data_ ? data_->position : glm::vec3(0.0f); }
    glm::quat rotation() const { return data_ ? data_->rotation : glm::quat(1, 0, 0, 0); }
    void build(GameObject& root) const { data_->builder(root); }

    // What the template's first build made, object by object in the order they were made: how many components
    // each got and the bytes they took. Later builds give each object one block with room for them; a build that
    // differs only costs separate allocations for what does not fit.
    struct ObjectLayout {
        std::uint16_t components = 0;
        std::uint32_t componentBytes = 0;
    };
    struct Layout {
        bool measured = false;
        std::vector<ObjectLayout> objects;
    };
    Layout* layout() const { return data_ ? &data_->layout : nullptr; }

private:
    struct Data {
        InternedName name;
        Builder builder;
        glm::vec3 position;
        glm::quat rotation;
        mutable Layout layout;  // filled by the first build, shared by every copy of the template
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
