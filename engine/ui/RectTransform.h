#pragma once
// Where a widget sits inside its parent's rectangle, in layout units of its canvas (y up):
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle (0,0 bottom left);
//   pivot                the point of the widget, as a fraction of its own size, that the position refers to;
//   anchoredPosition     the pivot's offset from the anchor box's point at the pivot fraction;
//   sizeDelta            the widget's size minus the anchor box's size (equal anchors: simply its size).
// The object's Transform local scale (x, y) scales the widget and everything under it about its pivot.
// It lives beside the object's Transform; the parent rectangle is that of the nearest ancestor with a
// RectTransform, or the whole canvas.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

// A scale about the origin followed by a shift: how a widget's layout frame maps onto its canvas.
struct UiTransform {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return p * scale + offset; }
    UiRect apply(const UiRect& r) const { return {apply(r.min), apply(r.max)}; }
    UiTransform then(const UiTransform& outer) const {
        return {scale * outer.scale, offset * outer.scale + outer.offset};
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Both anchors at one point of the parent (0,0 bottom left .. 1,1 top right), with this size.
    void anchorAt(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    // Anchors at the parent's corners: the widget fills the parent, less the inset on every side.
    void stretch(float inset = 0.0f);

    // This widget's rectangle inside a parent rectangle (layout math only).
    UiRect rectIn(const UiRect& parent) const;
    // The rectangle in its own layout frame (before its own scale) and the mapping of that frame onto the canvas.
    UiRect layoutRect() const;
    UiTransform toCanvas() const;
    // Where it is now on its canvas (layout units) and on the screen (pixels from the top left).
    UiRect canvasRect() const;
    UiRect screenRect() const;
    // Its size in layout units, before any scale.
    glm::vec2 size() const { return layoutRect().size(); }

    Canvas* canvas() const;
    // The nearest ancestor's RectTransform below the canvas, or nullptr when the parent is the canvas itself.
    RectTransform* parentRect() const;

private:
    struct Placement {
        UiRect local;
        UiTransform toCanvas;
    };
    Placement place() const;
};

}  // namespace engine
