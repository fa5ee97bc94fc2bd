#pragma once
// The sprite registry: pictures by name, with their pixels. Handles stay valid for the engine's whole life;
// adding a picture under a name that exists replaces its pixels and keeps the handle.
#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprites {
public:
    // A picture with these pixels (and nine-slice border, if it has one; and how it repeats, if it does).
    const Sprite* add(std::string name, Pixmap pixels, SpriteBorder border = {}, SpriteRepeat repeat = {});
    // A plain white picture of this size: a stand-in for tests and for art not made yet.
    const Sprite* add(std::string name, int width, int height);
    // The picture with this name, or nullptr when there is none.
    const Sprite* load(std::string_view name) const;
    std::size_t count() const { return sprites_.size(); }
    const Sprite& byId(int id) const { return sprites_.at(static_cast<std::size_t>(id))->sprite; }
    const Pixmap& pixels(const Sprite& sprite) const {
        return sprites_.at(static_cast<std::size_t>(sprite.id))->pixels;
    }

    // Changes whenever a picture is added or replaced, so drawing layers know to rebuild their atlases.
    std::uint64_t version() const { return version_; }

private:
    struct Entry {
        Sprite sprite;
        Pixmap pixels;
    };
    std::vector<std::unique_ptr<Entry>> sprites_;
    std::unordered_map<std::string, Entry*> byName_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
