#pragma once
// A screen-space canvas: the root of a tree of widgets, drawn over the world. Layout happens in units of the
// reference resolution; the canvas scales them to the screen so that the layout keeps its proportions at any
// window size. The scale blends the width and height ratios on a log scale (0: follow the width, 1: the height).
// Canvases are drawn in sortOrder (then creation order); later ones are on top.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    // Instead: the largest scale at which the whole reference resolution fits on the screen (the canvas is then
    // at least that large in both directions). A portrait screen always scales so.
    bool expand = false;
    int sortOrder = 0;

    static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match);
    static float expandScaleFor(glm::vec2 screen, glm::vec2 reference);
    // Pixels per layout unit on the engine's screen now.
    float scaleFactor() const;
    // The canvas's size in layout units.
    glm::vec2 size() const;
    // Layout units (y up) to screen pixels (y down), and back.
    glm::vec2 toScreen(glm::vec2 canvasPoint) const;
    UiRect toScreen(const UiRect& canvasRect) const;
    glm::vec2 toCanvas(glm::vec2 pixel) const;

    std::uint64_t serial() const { return serial_; }

protected:
    void attached() override;
    void detached() override;

private:
    friend class UiSystem;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
