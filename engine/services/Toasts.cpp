#include "engine/services/Toasts.h"

#include "engine/core/Log.h"

namespace engine {

void Toasts::show(std::string text, double seconds, std::optional<Color> color) {
    log::info("toast: {}", text);
    // Bounded: a long run shows toasts without end, and only the latest ever matter.
    if (history_.size() >= kHistoryLength) history_.erase(history_.begin());
    history_.push_back(text);
    showing_ = Toast{std::move(text), now_, seconds, color};
}

const Toasts::Toast* Toasts::current() const {
    if (!showing_ || now_ >= showing_->shownAt + showing_->seconds) return nullptr;
    return &*showing_;
}

}  // namespace engine
