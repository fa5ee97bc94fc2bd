/*
 * Turns the shared look into widgets: the helpers create an engine widget under a parent and set
 * the style's defaults on it, and most leave its position to a separate call of at(). That
 * function turns an anchor and distances from it into the engine's y-up offsets, so callers write
 * positive numbers to move inward from an edge. The only state is the engine reference, through
 * which sprites are loaded by name.
 */
#include "game/scenes/HudStyle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

const engine::Sprite* HudStyle::sprite(const std::string& name) const { return engine_.sprites().load(name); }

namespace {

// The anchor as a point of the parent's rectangle, in fractions of its size (y up).
glm::vec2 anchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft: return {0.0f, 1.0f};
        case Anchor::Top: return {0.5f, 1.0f};
        case Anchor::TopRight: return {1.0f, 1.0f};
        case Anchor::Left: return {0.0f, 0.5f};
        case Anchor::Centre: return {0.5f, 0.5f};
        case Anchor::Right: return {1.0f, 0.5f};
        case Anchor::BottomLeft: return {0.0f, 0.0f};
        case Anchor::Bottom: return {0.5f, 0.0f};
        case Anchor::BottomRight: return {1.0f, 0.0f};
    }
    // Reached only by a value without a case above, which is treated as the centre.
    return {0.5f, 0.5f};
}

}  // namespace

engine::RectTransform& HudStyle::at(engine::GameObject& o, const Placement& where) {
    const glm::vec2 anchor = anchorPoint(where.anchor);
    // x grows away from a left anchor and toward the left from a right one; y likewise from top or bottom.
    const float sx = anchor.x > 0.75f ? -1.0f : 1.0f;
    // The middle row counts with the top one, so y grows downward there too: Centre with y = 150
    // gives an offset of -150, while Bottom with y = 40 gives +40.
    const float sy = anchor.y > 0.25f ? -1.0f : 1.0f;
    return engine::Widgets::place(o, anchor, {sx * where.x, sy * where.y}, {where.w, where.h});
}

engine::Image& HudStyle::panel(engine::GameObject& parent, const std::string& name, engine::Color color) const {
    engine::Image& p = engine::Widgets::image(parent, name, sprite("panel"), color);
    p.borderScale = 0.7f;
    // Panels let presses through; blocker() leaves this flag alone because it has to take them.
    p.raycastTarget = false;
    return p;
}

engine::Image& HudStyle::picture(engine::GameObject& parent, const std::string& name, const std::string& spriteName,
                                 engine::Color tint) const {
    engine::Image& img = engine::Widgets::image(parent, name, sprite(spriteName), tint);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

engine::Text& HudStyle::label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                              engine::Color color, engine::Text::HorizontalAlign align) {
    engine::Text& t = engine::Widgets::text(parent, name, text, size, color);
    t.horizontalAlign = align;
    // The text stays on one line even when it is wider than its rectangle.
    t.wrap = false;
    t.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    t.shadowOffset = {0.0f, 3.0f};
    return t;
}

engine::Button& HudStyle::button(engine::GameObject& parent, const std::string& name, const std::string& text,
                                 engine::Color color, float fontSize) const {
    engine::Widgets::Look look{sprite("button"), sprite("buttonPressed"), color, engine::Color::white(), fontSize};
    return engine::Widgets::button(parent, name, text, look);
}

engine::Image& HudStyle::blocker(engine::GameObject& parent, engine::Color color) const {
    engine::Image& dim = engine::Widgets::image(parent, "Blocker", nullptr, color);
    engine::Widgets::fill(dim.gameObject());
    return dim;
}
