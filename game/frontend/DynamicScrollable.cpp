/*
 * Compares the scroll view's content with its viewport and switches each scrolling axis on or off,
 * once, a frame after start; content that changes size later is not measured again.
 */
#include "game/frontend/DynamicScrollable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Vellamor::Sandbox {

void DynamicScrollable::start() { startRoutine(adjustAfterLayout()); }

engine::Routine DynamicScrollable::adjustAfterLayout() {
    co_await engine::nextFrame();
    adjust();
}

void DynamicScrollable::adjust() {
    // The flag also remembers a failed lookup, so the search is made only once.
    if (!lookedUp_) {
        scrollRect_ = gameObject().getComponent<engine::ScrollView>();
        lookedUp_ = true;
    }
    if (!scrollRect_) {
        engine::log::error("DynamicScrollable on {}: no scroll view on this object", gameObject().name());
        return;
    }
    const engine::RectTransform* view = scrollRect_->viewportRect();
    if (!scrollRect_->content || !view) {
        engine::log::error("DynamicScrollable on {}: the scroll view has no content or no viewport",
                           gameObject().name());
        return;
    }
    // On the canvas, as the scroll view itself measures them (scales included).
    const engine::UiRect content = scrollRect_->content->canvasRect();
    const engine::UiRect viewport = view->canvasRect();
    // The comparison is strict: content 600 high in a viewport of 400 scrolls, content of exactly
    // 400 does not.
    scrollRect_->vertical = content.height() > viewport.height();
    scrollRect_->horizontal = content.width() > viewport.width();
}

}  // namespace Vellamor::Sandbox
