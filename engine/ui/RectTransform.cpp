/*
 * Turns a widget's anchors, pivot, offset and size into rectangles on the canvas and on the
 * screen. place() does the work: it recurses through parentRect() up to the canvas and brings back
 * each ancestor's layout rectangle and mapping, and the public getters pick from its answer.
 * Nothing is cached, so a changed anchor or scale shows at the next call, and each call walks up
 * the hierarchy again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::anchorAt(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::stretch(float inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // The inset comes off both sides: with a centred pivot, a parent 200 wide and an inset of 10
    // give a width of 180, from 10 to 190.
    sizeDelta = glm::vec2(-2.0f * inset);
    anchoredPosition = glm::vec2(0.0f);
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const glm::vec2 boxMin = parent.min + parent.size() * anchorMin;
    const glm::vec2 boxMax = parent.min + parent.size() * anchorMax;
    const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
    const glm::vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
    if (gameObject().getComponent<Canvas>()) return nullptr;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject().getComponent<RectTransform>()) return r;
        if (t->gameObject().getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

RectTransform::Placement RectTransform::place() const {
    Canvas* c = canvas();
    const UiRect whole{glm::vec2(0.0f), c ? c->size() : glm::vec2(0.0f)};
    if (gameObject().getComponent<Canvas>()) return {whole, {}};
    UiRect parent = whole;
    UiTransform parentToCanvas;
    if (RectTransform* p = parentRect()) {
        const Placement pp = p->place();
        parent = pp.local;
        parentToCanvas = pp.toCanvas;
    }
    const UiRect local = rectIn(parent);
    const glm::vec3 s = transform().localScale();
    // The pivot must stay put under the scale, hence the offset below: pivot 100 at scale 2 gives
    // offset -100, so 100 maps to 100 and 110 to 120.
    const glm::vec2 pivotAt = local.min + local.size() * pivot;
    // Scale about the pivot, then the parent's own mapping.
    const UiTransform own{{s.x, s.y}, pivotAt - pivotAt * glm::vec2(s.x, s.y)};
    return {local, own.then(parentToCanvas)};
}

UiRect RectTransform::layoutRect() const { return place().local; }

UiTransform RectTransform::toCanvas() const { return place().toCanvas; }

UiRect RectTransform::canvasRect() const {
    const Placement p = place();
    return p.toCanvas.apply(p.local);
}

UiRect RectTransform::screenRect() const {
    Canvas* c = canvas();
    const UiRect r = canvasRect();
    if (!c) return r;
    return c->toScreen(r);
}

}  // namespace engine
