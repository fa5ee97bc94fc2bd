/*
 * Derives one scale from the screen and reference sizes and converts between layout units and
 * pixels with it. Nothing is cached: size() and the conversions ask scaleFactor() each time, so a
 * resize or a changed setting counts at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

// On a log scale opposite ratios cancel: twice the width and half the height at match 0.5 give 1,
// where a plain average gives 1.25. Sizes below 1 count as 1, which keeps the logarithms finite.
float Canvas::scaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    const float wr = std::log2(std::max(screen.x, 1.0f) / std::max(reference.x, 1.0f));
    const float hr = std::log2(std::max(screen.y, 1.0f) / std::max(reference.y, 1.0f));
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(wr + (hr - wr) * m);
}

// The smaller ratio wins: 1080x1920 against 1920x1080 gives 0.5625, not 1.78.
float Canvas::expandScaleFor(glm::vec2 screen, glm::vec2 reference) {
    return std::min(std::max(screen.x, 1.0f) / std::max(reference.x, 1.0f),
                    std::max(screen.y, 1.0f) / std::max(reference.y, 1.0f));
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen = engine().screen().size();
    // A portrait screen (a phone held upright) shows the whole landscape layout across its width; blending the
    // ratios there would push the sides of every centred dialog off the screen.
    const bool portrait = screen.y > screen.x;
    return expand || portrait ? expandScaleFor(screen, referenceResolution)
                              : scaleFor(screen, referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const { return engine().screen().size() / scaleFactor(); }

glm::vec2 Canvas::toScreen(glm::vec2 p) const {
    const float s = scaleFactor();
    return {p.x * s, static_cast<float>(engine().screen().height) - p.y * s};
}

// Flipping y swaps the top and bottom corners, so min and max are sorted again.
UiRect Canvas::toScreen(const UiRect& r) const {
    const glm::vec2 a = toScreen(r.min), b = toScreen(r.max);
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 Canvas::toCanvas(glm::vec2 pixel) const {
    const float s = scaleFactor();
    return {pixel.x / s, (static_cast<float>(engine().screen().height) - pixel.y) / s};
}

void Canvas::attached() { engine().ui().addCanvas(*this); }

void Canvas::detached() { engine().ui().removeCanvas(*this); }

}  // namespace engine
