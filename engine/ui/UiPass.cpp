/*
 * Appends a frame's widgets to a draw list as textured quads. The build brings the layout up to
 * date, then hands the nodes in list order to a Painter, which picks the colour, sets the node's
 * clip and draws its image or its text. Nothing carries a depth: what is added later lies on top,
 * so the order of the calls is the order of the layers. Text layouts and fitted sizes are kept
 * between frames in the Text objects, so drawing an unchanged text does not lay it out again.
 */
#include "engine/ui/UiPass.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/JoystickWidget.h"
#include "engine/input/SprintButtonWidget.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr DrawTexture glyphPage(int page) { return {DrawTexture::Set::Glyphs, page}; }
DrawTexture spritePage(const AtlasRegion& r) { return {DrawTexture::Set::Sprites, r.page}; }

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Widgets land on whole pixels: pieces of one picture then meet without a gap or an overlap (SDL's software
// renderer rounds a rectangle's position and size apart, which opens seams between fractional ones).
glm::vec2 snap(glm::vec2 p) { return glm::round(p); }

// Greyed out: most of the colour drained, a little darker and see-through.
Color greyedOut(Color c) {
    // The weights are the usual ones for perceived brightness, green counting most. Pure red has
    // luma 0.299, so its red falls to (1 - 0.701 * 0.8) * 0.85 = 0.37 while green and blue rise to
    // 0.20: a dull, reddish grey.
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto drain = [&](float v) { return (v + (luma - v) * 0.8f) * 0.85f; };
    return {drain(c.r), drain(c.g), drain(c.b), c.a * 0.75f};
}

// Holds references for the length of one build and owns nothing. The glyph cache may be null, so
// whatever draws letters tests it first; the clip of the draw list is put back to none after a
// node or a focus frame.
struct Painter {
    Engine& engine;
    const SpriteAtlas& atlas;
    GlyphCache* glyphs;
    DrawList& out;

    void rect(glm::vec2 min, glm::vec2 max, Color color) {
        // A plain rectangle is a stretched piece of the atlas's white region, so it goes through
        // the same sprite pages as the pictures and needs no texture of its own.
        const AtlasRegion& w = atlas.white();
        out.addRect(spritePage(w), snap(min), snap(max), {w.u0, w.v0}, {w.u1, w.v1}, color);
    }

    // The part of a picture clockwise from the top up to `amount` of a full turn, cut as a fan of wedges out to
    // the rectangle's inscribed ellipse (round pictures: rings and discs).
    void radial(const AtlasRegion& reg, const UiRect& r, float amount, Color color) {
        const glm::vec2 c = r.center(), half = r.size() * 0.5f;
        // An empty rectangle has nothing to show, and uv() below would divide by its zero size.
        if (half.x <= 0.0f || half.y <= 0.0f) return;
        auto uv = [&](glm::vec2 p) {
            const glm::vec2 f = (p - r.min) / r.size();
            return glm::vec2(reg.u0 + (reg.u1 - reg.u0) * f.x, reg.v0 + (reg.v1 - reg.v0) * f.y);
        };
        // Screen y grows downward, so angle 0 gives (0, -1), the top, and a quarter turn gives (1,
        // 0), the right: growing angles run clockwise. Multiplying by the half size turns the
        // circle into the inscribed ellipse.
        auto rim = [&](float angle) { return c + glm::vec2(std::sin(angle), -std::cos(angle)) * half; };
        // A full turn takes 64 wedges and a quarter turn 16, so the rim stays equally smooth at
        // any amount. At least one wedge keeps the division for the step valid.
        const int wedges = std::max(1, static_cast<int>(std::ceil(amount * 64.0f)));
        const float step = amount * 6.2831853f / static_cast<float>(wedges);
        // Two wedges per quad: the centre, then three points along the rim.
        for (int i = 0; i < wedges; i += 2) {
            const glm::vec2 p0 = rim(step * static_cast<float>(i));
            const glm::vec2 p1 = rim(step * static_cast<float>(i + 1));
            // With an odd number of wedges the last quad has one left to cover. Three wedges give
            // quads at i = 0 and i = 2; the second would need a fourth step, so its last corner
            // repeats p1 and half of it collapses to nothing.
            const glm::vec2 p2 = i + 2 <= wedges ? rim(step * static_cast<float>(i + 2)) : p1;
            const DrawList::Corner corners[4] = {{c, uv(c)}, {p0, uv(p0)}, {p1, uv(p1)}, {p2, uv(p2)}};
            out.addQuad(spritePage(reg), corners, color);
        }
    }

    // Draws a bordered picture as up to nine pieces: the corners keep their scale, the edges
    // stretch along one axis and the middle along both. Three steps make it: scale the borders to
    // pixels, find the four cut lines on each axis, then pair each screen cell with its texture
    // cell.
    void sliced(const Sprite& sprite, const UiRect& r, float pixelsPerBorderPixel, Color color) {
        const AtlasRegion& reg = atlas.region(sprite);
        const SpriteBorder& b = sprite.border;
        // lo holds the left and bottom borders, hi the right and top ones, both in screen pixels.
        glm::vec2 lo{b.left * pixelsPerBorderPixel, b.bottom * pixelsPerBorderPixel};
        glm::vec2 hi{b.right * pixelsPerBorderPixel, b.top * pixelsPerBorderPixel};
        // Corners larger than the rectangle shrink together so they still meet.
        const glm::vec2 size = r.size();
        // Each axis is fitted by itself. Borders of 30 and 30 in a width of 40 get the factor 40 /
        // 60, become 20 and 20, and leave the middle column empty.
        const glm::vec2 fit{lo.x + hi.x > size.x ? size.x / (lo.x + hi.x) : 1.0f,
                            lo.y + hi.y > size.y ? size.y / (lo.y + hi.y) : 1.0f};
        lo *= fit;
        hi *= fit;
        // Texture distance per pixel of the source picture. The max keeps a sprite without a size
        // from dividing by zero.
        const float du = (reg.u1 - reg.u0) / static_cast<float>(std::max(sprite.width, 1));
        const float dv = (reg.v1 - reg.v0) / static_cast<float>(std::max(sprite.height, 1));
        float xs[4] = {r.min.x, r.min.x + lo.x, r.max.x - hi.x, r.max.x};
        float ys[4] = {r.min.y, r.min.y + hi.y, r.max.y - lo.y, r.max.y};  // screen y down: top first
        // The cut lines are rounded, not the pieces: neighbours share a line, so they share its
        // rounded value and meet exactly.
        for (float& v : xs) v = std::round(v);
        for (float& v : ys) v = std::round(v);
        // The texture is cut at the unscaled borders, whatever happened to the corners on screen,
        // so a shrunken corner still shows its whole picture.
        const float us[4] = {reg.u0, reg.u0 + b.left * du, reg.u1 - b.right * du, reg.u1};
        const float vs[4] = {reg.v0, reg.v0 + b.top * dv, reg.v1 - b.bottom * dv, reg.v1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Columns or rows that shrank to nothing, or that rounding closed, add no quad.
                if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
                out.addRect(spritePage(reg), {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                            {us[i + 1], vs[j + 1]}, color);
            }
        }
    }

    // Chooses the sprite, then the way to draw it. Types that need special handling return from
    // the switch; the others fall out of it to the plain picture at the end, including a Sliced
    // image whose sprite has no border.
    void image(const UiSystem::Node& node, const Image& img, Color color) {
        const Sprite* sprite = img.sprite;
        // The pressed picture replaces the one of the button's target graphic alone; an icon that
        // is also under the button keeps its own.
        if (const Button* button = node.controlButton;
            button && button->pressedSprite && button->pressed() && button->target() == &img) {
            sprite = button->pressedSprite;
        }
        UiRect r = node.screen;
        if (!sprite) {
            // Without a sprite a bar still fills from the left: the rectangle itself is shortened
            // and drawn in plain colour.
            if (img.type == Image::Type::Filled) r.max.x = r.min.x + r.width() * std::clamp(img.fillAmount, 0.0f, 1.0f);
            rect(r.min, r.max, color);
            return;
        }
        switch (img.type) {
            case Image::Type::Sliced:
                if (sprite->border.any()) {
                    sliced(*sprite, r, img.borderScale * node.pixelsPerUnit, color);
                    return;
                }
                break;
            case Image::Type::Filled: {
                const float t = std::clamp(img.fillAmount, 0.0f, 1.0f);
                const AtlasRegion& reg = atlas.region(*sprite);
                r.max.x = r.min.x + r.width() * t;
                // Rectangle and texture are cut by the same fraction, so the picture is uncovered
                // from the left instead of squeezed. At 0.25 a bar 200 pixels wide shows the left
                // quarter of its picture in 50 pixels.
                out.addRect(spritePage(reg), snap(r.min), snap(r.max), {reg.u0, reg.v0},
                            {reg.u0 + (reg.u1 - reg.u0) * t, reg.v1}, color);
                return;
            }
            case Image::Type::Radial: {
                const float t = std::clamp(img.fillAmount, 0.0f, 1.0f);
                // At zero nothing may be drawn; radial() would otherwise still add its minimum of
                // one wedge.
                if (t > 0.0f) radial(atlas.region(*sprite, std::max(r.width(), r.height())), r, t, color);
                return;
            }
            case Image::Type::Simple: break;
        }
        // Fits the picture inside the box and centres it. A 2:1 picture in a box of 300 by 100 is
        // limited by the height and becomes 200 by 100; in 100 by 100 the width limits it and it
        // becomes 100 by 50.
        if (img.preserveAspect && sprite->width > 0 && sprite->height > 0) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            glm::vec2 size = r.size();
            if (size.x / size.y > aspect) size.x = size.y * aspect;
            else size.y = size.x / aspect;
            const glm::vec2 c = r.center();
            r = {c - size * 0.5f, c + size * 0.5f};
        }
        const AtlasRegion& reg = atlas.region(*sprite, std::max(r.width(), r.height()));
        out.addRect(spritePage(reg), snap(r.min), snap(r.max), {reg.u0, reg.v0}, {reg.u1, reg.v1}, color);
    }

    // Draws one layer of a text that is already laid out. The shadow, outline and letters all pass
    // the same layout, so their glyphs line up whatever the outline width.
    void glyphRun(const TextLayout::Result& layout, glm::vec2 origin, int px, bool bold, int outline, Color color) {
        for (const TextLayout::Placed& p : layout.glyphs) {
            const GlyphCache::Glyph& g = glyphs->glyph(p.code, px, bold, outline);
            // A glyph without a page has no picture to draw. Skipping it moves nothing, as the pen
            // positions were settled by the layout.
            if (g.page < 0) continue;
            // The pen is rounded before the glyph's own offset is added, so a fractional origin
            // shifts letters by whole pixels and does not blur them.
            const glm::vec2 at = glm::round(origin + p.pen) + glm::vec2(g.offset);
            out.addRect(glyphPage(g.page), at, at + glm::vec2(g.size), g.uv0, g.uv1, color);
        }
    }

    // Text in a box (pixels), with its alignment; returns nothing, draws shadow, outline and letters.
    void text(const Text& t, const UiRect& box, float pixelsPerUnit, Color color) {
        if (!glyphs || !glyphs->available() || t.text.empty() || color.a <= 0.0f) return;
        const int asked = static_cast<int>(std::lround(t.fontSize * pixelsPerUnit));
        // Letters that would come out smaller than two pixels are left out altogether.
        if (asked < 2) return;
        // Shrinking works from the size in screen pixels and from the box in screen pixels, so
        // both must already include the canvas scale. The layout below then uses the fitted size,
        // not the asked one.
        const int px = t.shrinkToFit ? t.keptFit.pixelsFor(*glyphs, t.text, asked, t.bold, box.width(), box.height(),
                                                           t.wrap, t.lineSpacing)
                                     : asked;
        const auto align = t.horizontalAlign == Text::HorizontalAlign::Left     ? TextLayout::Align::Left
                           : t.horizontalAlign == Text::HorizontalAlign::Center ? TextLayout::Align::Center
                                                                                : TextLayout::Align::Right;
        const TextLayout::Result& layout = t.keptLayout.get(*glyphs, t.text, px, t.bold, box.width(), t.wrap,
                                                            t.lineSpacing, align);
        float y = box.min.y;
        // A block taller than its box spills over: from the middle it sticks out equally at both
        // ends, so 60 pixels in a box of 40 start 10 above it; from the bottom it sticks out at
        // the top.
        if (t.verticalAlign == Text::VerticalAlign::Middle) y = box.center().y - layout.size.y * 0.5f;
        if (t.verticalAlign == Text::VerticalAlign::Bottom) y = box.max.y - layout.size.y;
        const glm::vec2 origin{box.min.x, y};
        // Shadow, outline and letters are added in this order so that each covers the one before.
        if (t.shadowColor.a > 0.0f) {
            Color shadow = t.shadowColor;
            // The shadow takes on the text's own opacity, as the outline does below; a fading text
            // would otherwise leave them standing.
            shadow.a *= color.a;
            glyphRun(layout, origin + t.shadowOffset * pixelsPerUnit, px, t.bold, 0, shadow);
        }
        const int outline = static_cast<int>(std::lround(t.outlineWidth * pixelsPerUnit));
        if (outline > 0) {
            Color rim = t.outlineColor;
            rim.a *= color.a;
            glyphRun(layout, origin, px, t.bold, outline, rim);
        }
        glyphRun(layout, origin, px, t.bold, 0, color);
    }

    void node(const UiSystem::Node& n) {
        if (!n.graphic) return;
        out.setClip(n.clip);
        Color color = n.graphic->color;
        // State colours tint just the graphic the control names as its target. Other graphics
        // under the control, such as a label, keep their colour and are merely greyed when the
        // node is marked so.
        if (n.control && n.control->target() == n.graphic) {
            const Selectable::Colors& k = n.control->colors;
            switch (n.control->state()) {
                case Selectable::State::Normal: color = color * k.normal; break;
                case Selectable::State::Highlighted: color = color * k.highlighted; break;
                case Selectable::State::Pressed: color = color * k.pressed; break;
                case Selectable::State::Selected: color = color * k.selected; break;
                case Selectable::State::Disabled: color = greyedOut(color) * k.disabled; break;
            }
        } else if (n.greyed) {
            color = greyedOut(color);
        }
        if (n.image) image(n, *n.image, color);
        else if (n.text) text(*n.text, n.screen, n.pixelsPerUnit, color);
        // The clip stays set on the list until changed, and the on-screen controls and the toast
        // set none of their own.
        out.setClip(std::nullopt);
    }

    void focusFrame(const UiSystem::Node& n) {
        const float t = static_cast<float>(engine.time().realtimeSinceStartup());
        // The opacity swings between 0.6 and 1.0, at 6 radians a second, so about once a second.
        const float pulse = 0.8f + 0.2f * std::sin(t * 6.0f);
        const float s = n.canvas ? n.canvas->scaleFactor() : 1.0f;
        // Gap and width follow the canvas scale. At scale 1 the frame starts 6 pixels outside the
        // control and is 4 wide, which leaves 2 pixels free between them; the width never drops
        // below 2 so it stays visible on small screens.
        const float gap = 6.0f * s, w = std::max(2.0f, 4.0f * s);
        const glm::vec2 lo = n.screen.min - gap, hi = n.screen.max + gap;
        const Color c{1.0f, 0.84f, 0.22f, pulse};
        if (n.clip) out.setClip(n.clip);
        rect(lo, {hi.x, lo.y + w}, c);
        rect({lo.x, hi.y - w}, hi, c);
        // The side bars run between the top and bottom bars. Overlapping them would blend the
        // see-through colour twice and darken or brighten the corners.
        rect({lo.x, lo.y + w}, {lo.x + w, hi.y - w}, c);
        rect({hi.x - w, lo.y + w}, {hi.x, hi.y - w}, c);
        out.setClip(std::nullopt);
    }

    // Draws a named picture as a square around a centre. A name that yields no sprite is left out
    // quietly, so a game can do without these pictures.
    void disc(const char* spriteName, glm::vec2 center, float diameter, Color color) {
        const Sprite* s = engine.sprites().load(spriteName);
        if (!s) return;
        const AtlasRegion& reg = atlas.region(*s, diameter);
        const glm::vec2 half{diameter * 0.5f};
        out.addRect(spritePage(reg), center - half, center + half, {reg.u0, reg.v0}, {reg.u1, reg.v1}, color);
    }

    // The on-screen joystick and sprint button of the touch-joystick mode, drawn with the pictures named
    // "joystickBase", "joystickKnob" and "circle" when the game registered them. They brighten while held.
    void onScreenControls() {
        if (engine.inputDevices().settings().mode != InputSettings::Mode::TouchJoystick) return;
        for (const JoystickWidget* j : engine.world().findObjectsOfType<JoystickWidget>()) {
            if (!j->enabled()) continue;
            const float a = j->pressed() ? 0.9f : 0.55f;
            // disc() takes a diameter, hence the doubled radius. The knob's 1.1 is a diameter too:
            // a radius of 100 gives a knob 110 pixels across.
            disc("joystickBase", j->basePosition(), j->radius * 2.0f * JoystickWidget::kRingScale, {1, 1, 1, a});
            disc("joystickKnob", j->basePosition() + j->knobOffset(), j->radius * 1.1f, {1, 1, 1, a + 0.1f});
        }
        for (const SprintButtonWidget* b : engine.world().findObjectsOfType<SprintButtonWidget>()) {
            if (!b->enabled()) continue;
            if (!b->ready) {
                // Refused for now: a grey, faint button, whether pressed or not.
                disc("circle", b->center(), b->radius * 2.0f, {0.45f, 0.48f, 0.56f, 0.35f});
                disc("ring", b->center(), b->radius * 2.0f, {1, 1, 1, 0.3f});
                continue;
            }
            disc("circle", b->center(), b->radius * 2.0f,
                 b->pressed() ? Color{1, 0.62f, 0.2f, 0.9f} : Color{1, 0.62f, 0.2f, 0.5f});
            disc("ring", b->center(), b->radius * 2.0f, {1, 1, 1, b->pressed() ? 0.95f : 0.6f});
        }
    }

    void toast() {
        const Toasts::Toast* toast = engine.toasts().current();
        if (!toast || !glyphs || !glyphs->available()) return;
        const glm::vec2 screen = engine.screen().size();
        // The toast belongs to no canvas, so it works out a scale of its own against a 1920 by
        // 1080 screen and applies it to each measure below.
        const float s = Canvas::scaleFor(screen, {1920, 1080}, 0.5f);
        const double age = engine.time().realtimeSinceStartup() - toast->shownAt;
        // It appears at once (a message must be read) and fades out over its last moments.
        const float fade = static_cast<float>(std::clamp((toast->seconds - age) / 0.3, 0.0, 1.0));
        if (fade <= 0.0f) return;
        // The label and its measure are kept from frame to frame: a toast on screen is laid out once, not every
        // frame it shows (one per thread, like the lists of the other passes).
        struct Kept {
            Text label{std::string(), 40.0f};
            KeptTextLayout measure;
        };
        thread_local Kept kept;
        Text& t = kept.label;
        t.text = toast->text;
        t.wrap = true;
        const float maxWidth = std::min(screen.x * 0.8f, 1400.0f * s);
        const int px = static_cast<int>(std::lround(t.fontSize * s));
        // Measured in a slot apart from the label's own kept layout. text() below lays out again
        // at the width of the finished box, and one slot asked for two different widths in turn
        // would be redone each frame.
        const TextLayout::Result& layout = kept.measure.get(*glyphs, t.text, px, t.bold, maxWidth, true, 1.0f,
                                                            TextLayout::Align::Center);
        const glm::vec2 pad{44.0f * s, 24.0f * s};
        const glm::vec2 size = glm::vec2(std::min(layout.size.x, maxWidth), layout.size.y) + 2.0f * pad;
        // Centred across the screen, with its lower edge held 150 scaled pixels above the bottom,
        // so longer messages grow upward.
        const glm::vec2 min{(screen.x - size.x) * 0.5f, screen.y - 150.0f * s - size.y};
        const UiRect box{min, min + size};
        const Color back{0.07f, 0.08f, 0.13f, 0.9f * fade};
        if (const Sprite* panel = engine.sprites().load("panel"); panel && panel->border.any()) {
            sliced(*panel, box, 0.75f * s, back);
        } else {
            rect(box.min, box.max, back);
        }
        Color ink = toast->color.value_or(Color::white());
        // The ink fades with the panel, and text() passes its opacity on to any shadow or outline.
        ink.a *= fade;
        text(t, {box.min + pad, box.max - pad}, s, ink);
    }
};

}  // namespace

// The layout must come first, since the nodes carry the rectangles, clips and states drawn here.
// The focused node is a pointer into that list; it holds because nothing below lays out again.
void UiPass::build(Engine& engine, const SpriteAtlas& atlas, GlyphCache* glyphs, DrawList& out) {
    UiSystem& ui = engine.ui();
    ui.layout();
    Painter painter{engine, atlas, glyphs, out};
    const auto& nodes = ui.nodes();
    const GameObject* selected = ui.currentSelected();
    const UiSystem::Node* focused = nullptr;
    if (ui.focusVisible() && selected) {
        for (const auto& n : nodes) {
            // A control the keys cannot reach never shows the keys' focus.
            if (n.object == selected && n.selectable && n.selectable->navigable) focused = &n;
        }
    }
    // Both loops share one index. The node list puts the overlay canvas last, so the first loop
    // stops at its first node and the second draws the rest; without an overlay the first draws
    // everything and the second nothing.
    std::size_t i = 0;
    for (; i < nodes.size() && !nodes[i].overlay; ++i) painter.node(nodes[i]);
    // The frame is drawn right after the group its control belongs to, so the overlay also covers
    // the frame of a control beneath it.
    if (focused && !focused->overlay) painter.focusFrame(*focused);
    painter.onScreenControls();
    painter.toast();
    for (; i < nodes.size(); ++i) painter.node(nodes[i]);
    if (focused && focused->overlay) painter.focusFrame(*focused);
}

}  // namespace engine
