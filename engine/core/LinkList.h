#pragma once
// The links a component expects its scene to have set, listed by name. Scenes are built in code, so a link the
// builder forgot is a programmer's error: one test builds every scene and walks these lists, instead of a guard
// and an error line at every use of the link.
//
//   void expectLinks(engine::LinkList& links) const override {
//       links.expect("mainMenuCanvas", mainMenuCanvas);
//       links.expect("coinManage", coinManage);
//   }
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class LinkList {
public:
    template <class T>
    void expect(const char* name, const Ref<T>& link) {
        note(name, static_cast<bool>(link));
    }
    template <class T>
    void expect(const char* name, const T* pointer) {
        note(name, pointer != nullptr);
    }
    // A data asset shared by several holders.
    template <class T>
    void expect(const char* name, const std::shared_ptr<T>& asset) {
        note(name, asset != nullptr);
    }
    void expect(const char* name, const ObjectTemplate& objectTemplate) {
        note(name, static_cast<bool>(objectTemplate));
    }
    // Templates to choose from: at least one, and none of them empty.
    void expect(const char* name, const std::vector<ObjectTemplate>& templates) {
        bool present = !templates.empty();
        for (const ObjectTemplate& entry : templates) present = present && static_cast<bool>(entry);
        note(name, present);
    }
    // Every entry of a list the builder fills (tab buttons, gift days): none may be missing.
    template <class T>
    void expectEach(const char* name, const std::vector<Ref<T>>& links) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            ++expected_;
            if (!links[i]) missing_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
        }
    }

    // The names of the links that are not set (or point at something already removed).
    const std::vector<std::string>& missing() const { return missing_; }
    int expected() const { return expected_; }

private:
    void note(const char* name, bool present) {
        ++expected_;
        if (!present) missing_.emplace_back(name);
    }

    std::vector<std::string> missing_;
    int expected_ = 0;
};

}  // namespace engine
