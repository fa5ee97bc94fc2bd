#pragma once
// Every sprite renderer of the world, so drawing does not have to walk the object tree each frame.
#include <cstdint>
#include <vector>

namespace engine {

class SpriteRenderer;

class SpriteRendererList {
public:
    void add(SpriteRenderer& renderer);
    void remove(SpriteRenderer& renderer);
    // In slot order; entries are nullptr where a renderer was removed.
    const std::vector<SpriteRenderer*>& all() const { return renderers_; }
    std::size_t count() const { return renderers_.size() - free_.size(); }

private:
    std::vector<SpriteRenderer*> renderers_;
    std::vector<int> free_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
