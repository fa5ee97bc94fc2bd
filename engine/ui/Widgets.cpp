/*
 * Builds user interface objects in layers: empty makes a child object with a RectTransform, image
 * and text each add one graphic to such an object, and the button, toggle, slider and scroll view
 * are assembled from those pieces. place and fill set the rectangle of a finished widget and can
 * be called again later to move it. copy works the other way round, reading an existing tree and
 * rebuilding it object by object through the recursive copyTree. No state is kept between calls;
 * what is built lives in the engine's objects.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace engine {

GameObject& Widgets::canvas(Engine& engine, const std::string& name, int sortOrder) {
    GameObject& c = engine.createObject(name);
    auto& canvas = c.addComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    // The whole reference layout fits the screen at any shape (the canvas scales to fit the smaller side and is
    // at least the reference in both directions); what is anchored to the edges follows them.
    canvas.expand = true;
    c.addComponent<RectTransform>();
    return c;
}

// Because the pivot equals the anchor, position is the offset between matching points of widget
// and parent. With anchor {1, 1} and position {-20, -20}, the widget's top right corner lies 20
// units in from the parent's top right corner, whatever the size.
RectTransform& Widgets::place(GameObject& widget, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* r = widget.getComponent<RectTransform>();
    if (!r) r = &widget.addComponent<RectTransform>();
    r->anchorAt(anchor, size, position);
    r->pivot = anchor;
    return *r;
}

RectTransform& Widgets::fill(GameObject& widget, float inset) {
    auto* r = widget.getComponent<RectTransform>();
    if (!r) r = &widget.addComponent<RectTransform>();
    r->stretch(inset);
    r->pivot = {0.5f, 0.5f};
    return *r;
}

GameObject& Widgets::empty(GameObject& parent, const std::string& name) {
    GameObject& o = parent.engine().createObject(name, &parent.transform());
    o.addComponent<RectTransform>();
    return o;
}

Image& Widgets::image(GameObject& parent, const std::string& name, const Sprite* sprite, Color color) {
    Image& img = empty(parent, name).addComponent<Image>(sprite, color);
    // Slicing is chosen only for a sprite with a border on some side; a null sprite or one without
    // borders keeps the image's default type.
    if (sprite && sprite->border.any()) img.type = Image::Type::Sliced;
    return img;
}

Text& Widgets::text(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Color color) {
    return empty(parent, name).addComponent<Text>(text, fontSize, color);
}

// The picture and the Button share one object, and the label is a child of it. An empty label
// makes no child at all, so code that looks for "Label" must allow for its absence.
Button& Widgets::button(GameObject& parent, const std::string& name, const std::string& label, const Look& look) {
    Image& face = image(parent, name, look.sprite, look.color);
    GameObject& o = face.gameObject();
    Button& b = o.addComponent<Button>();
    b.pressedSprite = look.pressedSprite;
    if (!label.empty()) {
        Text& t = text(o, "Label", label, look.fontSize, look.textColor);
        // The raised face of a button with a ledge below sits a little above its middle.
        const bool ledge = look.sprite && look.sprite->border.bottom > look.sprite->border.top;
        // A sprite with a bottom border of 20 and a top border of 12 counts as having a ledge and
        // lifts the label by 4 units; equal borders leave it centred.
        fill(t.gameObject()).anchoredPosition = {0.0f, ledge ? 4.0f : 0.0f};
        t.shadowColor = {0.0f, 0.0f, 0.0f, 0.35f};
    }
    return b;
}

Toggle& Widgets::toggle(GameObject& parent, const std::string& name, const std::string& label, const Look& box,
                        const Sprite* checkmark, Color checkColor, bool isOn) {
    GameObject& o = empty(parent, name);
    Toggle& t = o.addComponent<Toggle>();
    // The whole row takes the pointer (an invisible image); the box shows the state colours.
    o.addComponent<Image>(nullptr, Color::clear());
    Image& back = image(o, "Background", box.sprite, box.color);
    place(back.gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f});
    // The box and the mark leave the pointer to the row's own image, so a press anywhere on the
    // row reaches the object that holds the Toggle.
    back.raycastTarget = false;
    // The target is named explicitly because the image on the Toggle's own object is the invisible
    // one, where state colours would not show.
    t.setTargetGraphic(&back);
    Image& mark = image(back.gameObject(), "Checkmark", checkmark, checkColor);
    // An inset of 14 on each side of the 72 unit box leaves a checkmark 44 units wide and high.
    fill(mark.gameObject(), 14.0f);
    mark.raycastTarget = false;
    t.checkmark = mark.gameObject().ref();
    if (!label.empty()) {
        Text& l = text(o, "Label", label, box.fontSize, box.textColor);
        RectTransform& r = fill(l.gameObject());
        r.anchorMin = {0.0f, 0.0f};
        // The label starts 96 units from the left, which is the 72 unit box and a gap of 24, and
        // ends at the row's right edge. In a row 400 wide it is 400 - 96 = 304 wide with its
        // centre at 200 + 48 = 248, so it spans 96 to 400.
        r.sizeDelta = {-96.0f, 0.0f};
        r.anchoredPosition = {48.0f, 0.0f};
        l.horizontalAlign = Text::HorizontalAlign::Left;
    }
    // Comes after the checkmark is linked, so the starting state is applied to a complete toggle.
    t.setIsOnWithoutNotify(isOn);
    return t;
}

Slider& Widgets::slider(GameObject& parent, const std::string& name, const Look& track, Color fillColor,
                        const Sprite* handle, float value) {
    Image& back = image(parent, name, track.sprite, track.color);
    GameObject& o = back.gameObject();
    Slider& s = o.addComponent<Slider>();
    GameObject& area = empty(o, "Fill Area");
    fill(area, 6.0f);
    Image& bar = image(area, "Fill", track.sprite, fillColor);
    RectTransform& barRect = fill(bar.gameObject());
    // With the pivot on the left edge, a change of width moves only the right end of the bar.
    barRect.pivot = {0.0f, 0.5f};
    bar.raycastTarget = false;
    s.fillRect = Ref<RectTransform>::to(&barRect);
    if (handle) {
        Image& knob = image(area, "Handle", handle, Color::white());
        RectTransform& k = *knob.gameObject().getComponent<RectTransform>();
        // Both anchors lie on the area's left edge and span its height, so sizeDelta means a fixed
        // width of 56 and a height 24 more than the area's: 64 in an area 40 high.
        k.anchorMin = {0.0f, 0.0f};
        k.anchorMax = {0.0f, 1.0f};
        k.sizeDelta = {56.0f, 24.0f};
        knob.preserveAspect = true;
        knob.raycastTarget = false;
        s.handleRect = Ref<RectTransform>::to(&k);
    }
    // The fill and the handle have to be linked before this, so that the first value finds both
    // parts.
    s.setValueWithoutNotify(value);
    return s;
}

ScrollView& Widgets::scrollView(GameObject& parent, const std::string& name, const Look& back, float contentHeight) {
    Image& view = image(parent, name, back.sprite, back.color);
    GameObject& o = view.gameObject();
    ScrollView& s = o.addComponent<ScrollView>();
    GameObject& content = empty(o, "Content");
    RectTransform& c = *content.getComponent<RectTransform>();
    c.anchorMin = {0.0f, 1.0f};
    c.anchorMax = {1.0f, 1.0f};
    // The pivot on the top edge keeps the first row in place when the content's height is changed
    // later; the extra height goes downward.
    c.pivot = {0.5f, 1.0f};
    c.sizeDelta = {0.0f, contentHeight};
    c.anchoredPosition = {0.0f, 0.0f};
    s.content = Ref<RectTransform>::to(&c);
    s.horizontal = false;
    return s;
}

namespace {

// Fills an object the caller has already created, then creates and fills each child in order, so
// siblings keep their sequence. The caller sets the active flag once the subtree is complete.
// Fields are copied one by one, so a field added to RectTransform, Image or Text is lost in copies
// until it is added here too.
void copyTree(const GameObject& from, GameObject& to, std::vector<std::string>& skipped) {
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    std::vector<Component*> parts;
    from.getComponents(parts);
    for (Component* part : parts) {
        if (auto* r = dynamic_cast<RectTransform*>(part)) {
            auto& c = to.addComponent<RectTransform>();
            c.anchorMin = r->anchorMin;
            c.anchorMax = r->anchorMax;
            c.pivot = r->pivot;
            c.anchoredPosition = r->anchoredPosition;
            c.sizeDelta = r->sizeDelta;
        } else if (auto* i = dynamic_cast<Image*>(part)) {
            auto& c = to.addComponent<Image>(i->sprite, i->color);
            c.raycastTarget = i->raycastTarget;
            c.type = i->type;
            c.preserveAspect = i->preserveAspect;
            c.borderScale = i->borderScale;
            c.fillAmount = i->fillAmount;
        } else if (auto* t = dynamic_cast<Text*>(part)) {
            auto& c = to.addComponent<Text>(t->text, t->fontSize, t->color);
            c.raycastTarget = t->raycastTarget;
            c.bold = t->bold;
            c.horizontalAlign = t->horizontalAlign;
            c.verticalAlign = t->verticalAlign;
            c.wrap = t->wrap;
            c.lineSpacing = t->lineSpacing;
            c.outlineWidth = t->outlineWidth;
            c.outlineColor = t->outlineColor;
            c.shadowOffset = t->shadowOffset;
            c.shadowColor = t->shadowColor;
        } else {
            // Added once per component, so an object with two components of other kinds is named
            // twice.
            skipped.push_back(from.name());
        }
    }
    for (int k = 0; k < from.transform().childCount(); ++k) {
        const GameObject& child = from.transform().child(k).gameObject();
        GameObject& made = to.engine().createObject(child.name(), &to.transform());
        copyTree(child, made, skipped);
        // The child's own flag is copied, not the state it gets from its parents, so a child
        // switched on under a hidden parent stays switched on in the copy.
        made.setActive(child.activeSelf());
    }
}

}  // namespace

GameObject& Widgets::copy(const GameObject& original, GameObject& parent) {
    GameObject& made = parent.engine().createObject(original.name(), &parent.transform());
    std::vector<std::string> skipped;
    copyTree(original, made, skipped);
    made.setActive(original.activeSelf());
    // The names from the whole tree are gathered first, so one copy logs at most one line.
    if (!skipped.empty()) {
        std::string names;
        for (const std::string& n : skipped) names += (names.empty() ? "" : ", ") + n;
        log::error("Widgets::copy of \"{}\": components other than widgets left out (on {})", original.name(), names);
    }
    return made;
}

}  // namespace engine
