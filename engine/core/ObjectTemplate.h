#pragma once
// An object template: a named builder that makes a whole object tree. Copies are cheap and share the builder.
//
//   ObjectTemplate segment("Segment", [](GameObject& root) {
//       root.setTag("Snake");
//       root.addComponent<TriggerVolume>().radius = 0.5f;
//   });
//   engine.instantiate(segment, position, rotation);
//
// The builder only assembles the tree; creation hooks (awake, onEnable) run after it returns, inside
// instantiate, once the whole tree exists.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder)
        : data_(std::make_shared<const Data>(Data{std::move(name), std::move(builder)})) {}

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;
    void build(GameObject& root) const { data_->builder(root); }

private:
    struct Data {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Data> data_;
};

inline const std::string& ObjectTemplate::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

}  // namespace engine
