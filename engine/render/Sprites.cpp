#include "engine/render/Sprites.h"

namespace engine {

const Sprite* Sprites::add(std::string name, int width, int height) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        it->second->width = width;
        it->second->height = height;
        return it->second;
    }
    auto sprite = std::make_unique<Sprite>(Sprite{name, static_cast<int>(sprites_.size()), width, height});
    Sprite* handle = sprite.get();
    sprites_.push_back(std::move(sprite));
    byName_.emplace(std::move(name), handle);
    return handle;
}

const Sprite* Sprites::load(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
