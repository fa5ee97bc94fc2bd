/*
 * Keeps pictures in two structures: a vector that owns the entries and is indexed by sprite id,
 * and a name map that points into it. Each entry is its own heap allocation, so growing the vector
 * never moves a sprite.
 */
#include "engine/render/Sprites.h"

namespace engine {

const Sprite* Sprites::add(std::string name, Pixmap pixels, SpriteBorder border, SpriteRepeat repeat) {
    ++version_;
    if (auto it = byName_.find(name); it != byName_.end()) {
        Entry& e = *it->second;
        // The size is copied before the pixmap is moved from; id and name stay as they were.
        e.sprite.width = pixels.width;
        e.sprite.height = pixels.height;
        e.sprite.border = border;
        e.sprite.repeat = repeat;
        e.pixels = std::move(pixels);
        return &e.sprite;
    }
    auto entry = std::make_unique<Entry>();
    // The id is the index the entry is about to get, so this must run before the push_back. The
    // name is copied here because the map takes the original below.
    entry->sprite = Sprite{name, static_cast<int>(sprites_.size()), pixels.width, pixels.height, border, repeat};
    entry->pixels = std::move(pixels);
    Entry* handle = entry.get();
    sprites_.push_back(std::move(entry));
    byName_.emplace(std::move(name), handle);
    return &handle->sprite;
}

const Sprite* Sprites::add(std::string name, int width, int height) {
    return add(std::move(name), Pixmap(width, height, Pixmap::rgba(255, 255, 255, 255)));
}

const Sprite* Sprites::load(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second->sprite;
}

}  // namespace engine
