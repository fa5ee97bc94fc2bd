#pragma once
// A text label drawn with the system's font. Size and outline are in layout units, so text scales with its canvas.
// Long text wraps at the widget's width (unless wrap is off); explicit "\n" starts a new line.
// Labels are not raycast targets by default, so a press on a button's label reaches the button.
#include "engine/ui/Graphic.h"
#include "engine/ui/KeptTextLayout.h"
#include "engine/ui/TextFit.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    Text() { raycastTarget = false; }
    explicit Text(std::string text, float fontSize = 36.0f, Color color = Color::white())
        : text(std::move(text)), fontSize(fontSize) {
        raycastTarget = false;
        this->color = color;
    }

    std::string text;
    float fontSize = 36.0f;
    // Heavy letters read best over a busy arena: bold unless told otherwise.
    bool bold = true;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // A rim around each letter (0: none), drawn under the letters.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();
    // A copy drawn under the text, shifted (x right, y down in layout units); transparent: none.
    glm::vec2 shadowOffset{0.0f, 3.0f};
    Color shadowColor = Color::clear();

    // Letters shrink (never grow) until the text fits its box, so a label never runs out of it at any window
    // shape; off: the text keeps its size and may overflow.
    bool shrinkToFit = true;

    // The drawing's own: the last layout, reused while nothing it depends on changes, and the fitted size.
    mutable KeptTextLayout keptLayout;
    mutable TextFit keptFit;
};

}  // namespace engine
