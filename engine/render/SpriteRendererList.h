#pragma once
// Every sprite renderer of the world, so drawing does not have to walk the object tree each frame. The list is
// kept in registration (serial) order: a pass that walks it and sorts stably by its own keys gets the creation
// order as the last tie-breaker without comparing serials.
#include <cstdint>
#include <vector>

namespace engine {

class SpriteRenderer;

class SpriteRendererList {
public:
    void add(SpriteRenderer& renderer);
    void remove(SpriteRenderer& renderer);
    // In serial order; entries are nullptr where a renderer was removed.
    const std::vector<SpriteRenderer*>& all() const { return renderers_; }
    std::size_t count() const { return renderers_.size() - holes_; }

private:
    void compact();

    std::vector<SpriteRenderer*> renderers_;
    std::size_t holes_ = 0;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace engine
