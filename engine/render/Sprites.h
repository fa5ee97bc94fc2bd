#pragma once
// The sprite registry: pictures by name. Handles stay valid for the engine's whole life.
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprites {
public:
    // Registers (or replaces the size of) a picture and returns its handle.
    const Sprite* add(std::string name, int width, int height);
    // The picture with this name, or nullptr when there is none.
    const Sprite* load(std::string_view name) const;
    std::size_t count() const { return sprites_.size(); }
    const Sprite& byId(int id) const { return *sprites_.at(static_cast<std::size_t>(id)); }

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, Sprite*> byName_;
};

}  // namespace engine
