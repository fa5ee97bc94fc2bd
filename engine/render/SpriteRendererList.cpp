#include "engine/render/SpriteRendererList.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRendererList::add(SpriteRenderer& renderer) {
    if (renderer.slot_ >= 0) return;
    // Always at the end, so the list stays in serial order.
    renderer.serial_ = nextSerial_++;
    renderer.slot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void SpriteRendererList::remove(SpriteRenderer& renderer) {
    if (renderer.slot_ < 0) return;
    renderers_[static_cast<std::size_t>(renderer.slot_)] = nullptr;
    renderer.slot_ = -1;
    ++holes_;
    while (!renderers_.empty() && !renderers_.back()) {
        renderers_.pop_back();
        --holes_;
    }
    // Closing the holes once they are half the list keeps walking it proportional to the live renderers, at a
    // cost spread over the removals that made them.
    if (holes_ > 64 && 2 * holes_ > renderers_.size()) compact();
}

void SpriteRendererList::compact() {
    std::size_t kept = 0;
    for (SpriteRenderer* r : renderers_) {
        if (!r) continue;
        r->slot_ = static_cast<int>(kept);
        renderers_[kept++] = r;
    }
    renderers_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
