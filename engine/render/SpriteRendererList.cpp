#include "engine/render/SpriteRendererList.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRendererList::add(SpriteRenderer& renderer) {
    if (renderer.slot_ >= 0) return;
    renderer.serial_ = nextSerial_++;
    if (!free_.empty()) {
        renderer.slot_ = free_.back();
        free_.pop_back();
        renderers_[static_cast<std::size_t>(renderer.slot_)] = &renderer;
    } else {
        renderer.slot_ = static_cast<int>(renderers_.size());
        renderers_.push_back(&renderer);
    }
}

void SpriteRendererList::remove(SpriteRenderer& renderer) {
    if (renderer.slot_ < 0) return;
    renderers_[static_cast<std::size_t>(renderer.slot_)] = nullptr;
    free_.push_back(renderer.slot_);
    renderer.slot_ = -1;
}

}  // namespace engine
