/*
 * Turns the canvas trees into one flat list of nodes in drawing order and runs pointer, wheel and
 * key input against it. Parents come before their children, so placement reads the list forwards
 * and hit testing backwards. Beside each node a kept record at the same index remembers what
 * placed it, which lets an unchanged tree skip the full walk. Input starts with a layout, then
 * takes pointer, wheel, keys and scroll views in turn. Pointers into the list hold only until a
 * rebuild clears it, so hovered, pressed and selected controls are held through Refs.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"

#include <SDL_events.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// In seconds: how long a direction is held before it repeats, the time between repeats, and how
// long a control submitted by key looks pressed.
constexpr float kRepeatDelay = 0.45f;
constexpr float kRepeatInterval = 0.12f;
constexpr float kSubmitFlash = 0.12f;

// Rounds outward so that a partly covered pixel stays visible: 10.2 to 20.5 becomes 10 to 21, a
// width of 11. A rectangle turned inside out gets size 0, not a negative one.
ClipRect toClip(const UiRect& r) {
    const int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    const int x1 = static_cast<int>(std::ceil(r.max.x)), y1 = static_cast<int>(std::ceil(r.max.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool usable(const Component* c) { return c && c->enabled() && !c->gameObject().isDestroyed(); }

}  // namespace

void UiSystem::addCanvas(Canvas& canvas) {
    // Serials grow in the order canvases are added. They settle ties between equal sort orders:
    // the canvas added earlier is drawn first, underneath.
    canvas.serial_ = nextCanvasSerial_++;
    canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::setOverlay(GameObject* canvasObject) {
    // An object without a Canvas would never be visited by the layout, so it is refused and any
    // former overlay is dropped as well.
    if (canvasObject && !canvasObject->getComponent<Canvas>()) {
        log::error("the full-screen overlay \"{}\" has no Canvas; it is not shown", canvasObject->name());
        overlay_.reset();
        return;
    }
    overlay_ = canvasObject ? canvasObject->ref() : Ref<GameObject>();
}

GameObject* UiSystem::overlay() const { return overlay_ ? overlay_.get() : nullptr; }

bool UiSystem::overlayActive() const { return overlay_ && overlay_->activeInHierarchy(); }

GameObject* UiSystem::currentSelected() const { return selected_ ? selected_.get() : nullptr; }

void UiSystem::setSelected(GameObject* object) { selected_ = object ? object->ref() : Ref<GameObject>(); }

// Selects the button even when it is locked, but presses it only when it can be used. False means
// there was no button, it was locked, or click() said so.
bool UiSystem::pressButton(GameObject& object) {
    Button* button = object.getComponent<Button>();
    if (!button) return false;
    setSelected(&object);
    if (!button->isInteractable()) return false;
    controlActivated(*button);
    return button->click();
}

// True says the press was queued, not that it happened: pressButton() tests the button again when
// its turn comes, and it may be locked or destroyed by then.
bool UiSystem::requestPress(GameObject& object) {
    Button* button = object.getComponent<Button>();
    if (!button || !button->isInteractable()) return false;
    requestedPresses_.push_back(object.ref());
    return true;
}

void UiSystem::carryOutRequestedPresses() {
    if (requestedPresses_.empty()) return;
    // A press may ask for more; those wait for the next frame.
    pressesNow_.swap(requestedPresses_);
    // Handlers that ask for presses add to the other list, so this one does not change while it is
    // walked.
    for (const Ref<GameObject>& object : pressesNow_) {
        if (object && !object->isDestroyed()) pressButton(*object);
    }
    // Must be emptied before the next swap, which hands this list back as the one collecting
    // requests; leftovers would be pressed again.
    pressesNow_.clear();
}

// Unlike pressButton(), a locked control is not even selected here. A Button goes through click()
// so that its answer can be returned; other controls take the same call as a pointer click.
bool UiSystem::activate(Selectable& control) {
    if (!control.isInteractable()) return false;
    setSelected(&control.gameObject());
    controlActivated(control);
    if (auto* button = dynamic_cast<Button*>(&control)) return button->click();
    control.pointerClick();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

UiSystem::RectInputs UiSystem::RectInputs::of(const RectTransform& rect) {
    // These are the values a rectangle's placement reads from its own object. One that placement
    // used but this left out could change without layout() noticing.
    const glm::vec3 s = rect.transform().localScale();
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta, {s.x, s.y}};
}

// Takes one of two paths. When objects, components or canvases changed, the whole list is built
// anew; otherwise the nodes stay and just the moved parts get new rectangles. Callers may
// therefore ask for a layout several times a frame at little cost.
void UiSystem::layout() {
    if (!layoutKept_ || !shapeUnchanged()) {
        rebuildLayout();
        return;
    }
    // A slider's visuals follow its value before the rectangles are compared, as the walk did for them.
    for (std::uint32_t i : sliders_) static_cast<Slider*>(nodes_[i].selectable)->updateVisuals();
    // Same shape: only what sits under a rectangle that moved or changed size is placed again, parents first.
    for (std::size_t i = 0; i < nodes_.size();) {
        const Node& n = nodes_[i];
        // Nodes without a parent are canvas roots. Their rectangle comes from the canvas size,
        // which shapeUnchanged() has already compared.
        if (n.rect && n.parent >= 0 && !(RectInputs::of(*n.rect) == kept_[i].inputs)) {
            // A node's descendants follow it directly, up to end. If node 1 is a panel with
            // children 2 and 3, its end is 4: moving it places 1 to 3 again and goes on at 4, so
            // nothing is placed twice.
            const std::size_t end = kept_[i].end;
            for (std::size_t j = i; j < end; ++j) placeAgain(j);
            i = end;
        } else {
            ++i;
        }
    }
}

// Walks the tree in the same order as visit() and compares it with the list visit() wrote, one
// entry per object met. The position is shared through the recursion, so both walks must descend
// into the same objects; a child count of -1 marks one that was not entered.
bool UiSystem::treeUnchanged(const GameObject& object, std::size_t& at) const {
    if (at >= watched_.size()) return false;
    const Watched& w = watched_[at++];
    if (w.object != &object) return false;
    const bool open = object.activeInHierarchy() && !object.isDestroyed();
    if (w.children < 0) {
        // Not walked into: it must still be closed, or still a canvas of its own (an unchanged component list).
        return open ? w.components == object.components().size() && object.getComponent<Canvas>() != nullptr : true;
    }
    // The number of components stands in for the list itself, so adding or removing one forces a
    // rebuild.
    if (!open || w.components != object.components().size()) return false;
    const Transform& t = object.transform();
    if (t.childCount() != w.children) return false;
    for (int i = 0; i < w.children; ++i) {
        if (!treeUnchanged(t.child(i).gameObject(), at)) return false;
    }
    return true;
}

// Runs the cheap comparisons first. The tree must be compared before the kept component pointers
// are used, since that is what shows their objects are still in place.
bool UiSystem::shapeUnchanged() {
    if (keptScreen_ != glm::ivec2(engine_.screen().width, engine_.screen().height)) return false;
    if (keptOverlay_ != (overlay_ ? overlay_.get() : nullptr)) return false;
    // Collected in the order of registration, as rebuildLayout() records them before sorting, so
    // the two lists can be compared entry by entry. A new scale, size or sort order counts as a
    // change too.
    canvasesNow_.clear();
    for (Canvas* c : canvases_) {
        if (c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().isDestroyed()) {
            canvasesNow_.push_back({c, c->sortOrder, c->scaleFactor(), c->size()});
        }
    }
    if (canvasesNow_ != keptCanvases_) return false;
    std::size_t at = 0;
    for (const Canvas* c : canvasOrder_) {
        if (!treeUnchanged(c->gameObject(), at)) return false;
    }
    if (at != watched_.size()) return false;
    // Every object is where it was, so the components found on them are alive: are they as usable as they were?
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Kept& k = kept_[i];
        // Switching a component on or off changes what the node and its descendants inherit, such
        // as their control or scroll view, so placing rectangles again would not be enough.
        if (usable(k.graphic) != k.graphicUsable || usable(k.selectable) != k.selectableUsable ||
            usable(k.scroll) != k.scrollUsable) {
            return false;
        }
        // Greying is handed down when the list is built, so a control that becomes locked or
        // unlocked needs a rebuild.
        if (k.selectableUsable && k.selectable->interactable() != k.interactable) return false;
        const Node& n = nodes_[i];
        if (n.scroll && n.rect && (n.scroll->viewportRect() == n.rect) != k.clipsChildren) return false;
    }
    return true;
}

// Forgets all kept records and walks each open canvas from its root. The lists are cleared, not
// replaced, so their room serves the next rebuild.
void UiSystem::rebuildLayout() {
    ++layoutWork_.rebuilds;
    nodes_.clear();
    kept_.clear();
    watched_.clear();
    keptCanvases_.clear();
    sliders_.clear();
    std::vector<Canvas*>& order = canvasOrder_;
    order.clear();
    for (Canvas* c : canvases_) {
        if (c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().isDestroyed()) {
            order.push_back(c);
            // Recorded here, before the sort, to match the order in which shapeUnchanged() gathers
            // its list.
            keptCanvases_.push_back({c, c->sortOrder, c->scaleFactor(), c->size()});
        }
    }
    // A total order (serials are unique), so a plain sort, which needs no buffer, gives the stable result.
    std::sort(order.begin(), order.end(), [this](const Canvas* a, const Canvas* b) {
        const bool ao = overlay_ && &a->gameObject() == overlay_.get();
        const bool bo = overlay_ && &b->gameObject() == overlay_.get();
        if (ao != bo) return bo;  // the overlay goes last
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->serial_ < b->serial_;
    });
    for (Canvas* c : order) {
        const float scale = c->scaleFactor();
        const bool isOverlay = overlay_ && &c->gameObject() == overlay_.get();
        // A canvas root fills its canvas from (0, 0) to its size in canvas units, whatever its own
        // anchors say.
        const UiRect whole{glm::vec2(0.0f), c->size()};
        visit(c->gameObject(), -1, whole, UiTransform{}, std::nullopt, *c, scale, isOverlay);
    }
    layoutWork_.placed += nodes_.size();
    keptOverlay_ = overlay_ ? overlay_.get() : nullptr;
    keptScreen_ = {engine_.screen().width, engine_.screen().height};
    layoutKept_ = true;
}

// Places one node from its parent's kept frame, so the parent must be up to date and must exist.
// layout() ensures both by going through a subtree from front to back and starting below a root.
void UiSystem::placeAgain(std::size_t index) {
    Node& node = nodes_[index];
    Kept& kept = kept_[index];
    const Kept& up = kept_[static_cast<std::size_t>(node.parent)];
    ++layoutWork_.placed;
    // The same arithmetic as the walk, from the parent's kept frame.
    if (node.rect) {
        kept.inputs = RectInputs::of(*node.rect);
        kept.local = node.rect->rectIn(up.local);
        const glm::vec2 s = kept.inputs.scale;
        // Scales around the pivot: the offset is chosen so that the pivot maps to itself. With the
        // pivot at 100 and a scale of 2 the offset is -100, so 100 stays at 100 and 110 goes to
        // 120.
        const glm::vec2 pivotAt = kept.local.min + kept.local.size() * node.rect->pivot;
        kept.toCanvas = UiTransform{{s.x, s.y}, pivotAt - pivotAt * glm::vec2(s.x, s.y)}.then(up.toCanvas);
    }
    const float canvasScale = kept.canvasScale;
    node.pixelsPerUnit = canvasScale * std::abs(kept.toCanvas.scale.y);
    const UiRect onCanvas = kept.toCanvas.apply(kept.local);
    const float h = static_cast<float>(engine_.screen().height);
    // Canvas y grows upward and screen y downward, so the canvas maximum becomes the top edge. On
    // a screen 1080 high at scale 2, canvas y from 100 to 150 becomes 780 to 880.
    node.screen = {{onCanvas.min.x * canvasScale, h - onCanvas.max.y * canvasScale},
                   {onCanvas.max.x * canvasScale, h - onCanvas.min.y * canvasScale}};
    // A node is cut by what its parent hands down, not by itself. If it is a scroll viewport, its
    // own rectangle narrows the clip for its children, within any clip already in force.
    node.clip = up.childClip;
    kept.childClip = node.clip;
    if (kept.clipsChildren) {
        const ClipRect own = toClip(node.screen);
        kept.childClip = node.clip ? node.clip->intersect(own) : own;
    }
}

// Visits one object and then its children, adding a node for a canvas root or an object with a
// RectTransform. The frame, clip and parent index are passed down by value, so siblings do not
// affect each other. Each object met is noted in the watched list, even one that is closed and
// goes no further.
void UiSystem::visit(GameObject& object, int parent, const UiRect& parentLocal, const UiTransform& parentToCanvas,
                     std::optional<ClipRect> clip, Canvas& canvas, float canvasScale, bool overlay) {
    // Kept as an index, because visiting the children grows the list and would leave a reference
    // dangling.
    const std::size_t watchedAt = watched_.size();
    watched_.push_back({&object, object.components().size(), -1});
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    const bool isCanvasRoot = &object == &canvas.gameObject();
    // A canvas further down starts a tree of its own; it is visited as a canvas.
    if (!isCanvasRoot && object.getComponent<Canvas>()) return;
    watched_[watchedAt].children = object.transform().childCount();
    RectTransform* rect = object.getComponent<RectTransform>();

    UiRect local = parentLocal;
    UiTransform toCanvas = parentToCanvas;
    // An object without a RectTransform gets no node. Its children then hang from the nearest node
    // above and use that node's frame.
    int self = parent;
    if (rect || isCanvasRoot) {
        Kept kept;
        if (rect && !isCanvasRoot) {
            kept.inputs = RectInputs::of(*rect);
            local = rect->rectIn(parentLocal);
            const glm::vec3 s = object.transform().localScale();
            const glm::vec2 pivotAt = local.min + local.size() * rect->pivot;
            toCanvas = UiTransform{{s.x, s.y}, pivotAt - pivotAt * glm::vec2(s.x, s.y)}.then(parentToCanvas);
        }
        Node node;
        node.object = &object;
        node.rect = rect;
        node.canvas = &canvas;
        kept.graphic = object.getComponent<Graphic>();
        kept.graphicUsable = usable(kept.graphic);
        node.graphic = kept.graphicUsable ? kept.graphic : nullptr;
        node.image = dynamic_cast<const Image*>(node.graphic);
        node.text = node.image ? nullptr : dynamic_cast<const Text*>(node.graphic);
        kept.selectable = object.getComponent<Selectable>();
        kept.selectableUsable = usable(kept.selectable);
        node.selectable = kept.selectableUsable ? kept.selectable : nullptr;
        // Points into the node list, so it may be used only before the push_back below, which can
        // move the nodes.
        const Node* up = parent >= 0 ? &nodes_[static_cast<std::size_t>(parent)] : nullptr;
        // A graphic without a control of its own answers for the nearest one above it. That is how
        // a press on a button's label reaches the button.
        node.control = node.selectable ? node.selectable : (up ? up->control : nullptr);
        node.controlButton = dynamic_cast<const Button*>(node.control);
        kept.scroll = object.getComponent<ScrollView>();
        kept.scrollUsable = usable(kept.scroll);
        // The nearest scroll view is handed down in the same way, so the wheel or a drag finds it
        // from any node inside.
        node.scroll = kept.scrollUsable ? kept.scroll : (up ? up->scroll : nullptr);
        kept.interactable = node.selectable && node.selectable->interactable();
        // A control decides its own greying; everything else takes it from the node above. A
        // locked panel thus greys its labels, but not a nested control that is itself
        // interactable.
        node.greyed = node.selectable ? !kept.interactable : (up && up->greyed);
        node.overlay = overlay;
        node.parent = parent;
        node.pixelsPerUnit = canvasScale * std::abs(toCanvas.scale.y);
        const UiRect onCanvas = toCanvas.apply(local);
        const float h = static_cast<float>(engine_.screen().height);
        node.screen = {{onCanvas.min.x * canvasScale, h - onCanvas.max.y * canvasScale},
                       {onCanvas.max.x * canvasScale, h - onCanvas.min.y * canvasScale}};
        node.clip = clip;
        self = static_cast<int>(nodes_.size());
        if (auto* slider = dynamic_cast<Slider*>(node.selectable)) {
            // Done before the children are visited, so they are placed by the slider's present
            // value.
            slider->updateVisuals();
            sliders_.push_back(static_cast<std::uint32_t>(self));
        }

        // Children of a scroll viewport are clipped to it.
        kept.clipsChildren = rect && node.scroll && node.scroll->viewportRect() == rect;
        // The node has already taken the incoming clip; the narrower one from here on is for its
        // children.
        if (kept.clipsChildren) {
            const ClipRect own = toClip(node.screen);
            clip = clip ? clip->intersect(own) : own;
        }
        kept.local = local;
        kept.toCanvas = toCanvas;
        kept.childClip = clip;
        kept.canvasScale = canvasScale;
        nodes_.push_back(node);
        kept_.push_back(kept);
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        visit(t.child(i).gameObject(), self, local, toCanvas, clip, canvas, canvasScale, overlay);
    }
    // The children have been added by now, so the list's size marks the end of this subtree.
    // Objects without a node of their own must not touch the record, which belongs to their
    // parent.
    if (self != parent) kept_[static_cast<std::size_t>(self)].end = static_cast<std::uint32_t>(nodes_.size());
}

// Searches from the last node to the first, so the topmost graphic wins. While the overlay is
// active, nodes beneath it are passed over and a point outside its graphics hits nothing.
const UiSystem::Node* UiSystem::hitTest(glm::vec2 pixel, bool ignoreClipping) const {
    const bool modal = overlayActive();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (modal && !n.overlay) continue;
        if (!n.graphic || !n.graphic->raycastTarget) continue;
        if (!n.screen.contains(pixel)) continue;
        if (!ignoreClipping && n.clip && !n.clip->contains(pixel)) continue;
        return &n;
    }
    return nullptr;
}

GameObject* UiSystem::objectAt(glm::vec2 pixel) const {
    const Node* n = hitTest(pixel);
    return n ? n->object : nullptr;
}

// Null when the control has no usable node in the present list, for example because its object was
// closed at the last layout.
const UiSystem::Node* UiSystem::nodeOf(const Selectable& control) const {
    for (const Node& n : nodes_) {
        if (n.selectable == &control) return &n;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Input

void UiSystem::processInput(Input& input, float dt) {
    // Rectangles may have moved since the last frame, and the hit tests below need them as they
    // are now.
    layout();
    if (playerInput_) {
        handlePointer(input, dt);
        handleWheel();
        handleKeys(input, dt);
    } else {
        // Wheel movement gathered while the player has no control is thrown away, or it would
        // scroll a list all at once when control returns.
        wheel_ = glm::vec2(0.0f);
    }
    for (const Node& n : nodes_) {
        // Nodes inside a scroll view point to it too; the comparison lets just the node of its own
        // object tick it, once a frame.
        if (n.scroll && n.object == &n.scroll->gameObject()) n.scroll->tick(dt);
    }
}

void UiSystem::setHovered(Selectable* control) {
    // At most one control is hovered, so the former one loses its mark first.
    if (hovered_ && hovered_.get() != control) hovered_->hovered_ = false;
    hovered_ = control ? Ref<Selectable>::to(control) : Ref<Selectable>();
    if (control) control->hovered_ = true;
}

void UiSystem::handlePointer(Input& input, float dt) {
    const glm::vec2 pos = input.pointerPosition();
    const bool held = input.pointerHeld();
    // Presses and releases are found by comparing with the last frame; wasHeld_ is updated at
    // once, before any handler can run.
    const bool down = held && !wasHeld_;
    const bool up = !held && wasHeld_;
    wasHeld_ = held;
    pointer_ = pos;

    const Node* hit = hitTest(pos);
    pointerOverUi_ = hit != nullptr;
    Selectable* over = hit ? hit->control : nullptr;
    setHovered(over && over->isInteractable() ? over : nullptr);

    if (down) {
        focusVisible_ = false;
        // With the overlay up a press counts as the UI's even where it hits nothing, since the
        // overlay covers the whole screen.
        pressBeganOnUi_ = hit != nullptr || overlayActive();
        pressStart_ = lastPointer_ = pos;
        dragging_ = false;
        dragScroll_ = hit && hit->scroll ? Ref<ScrollView>::to(hit->scroll) : Ref<ScrollView>();
        // Remembered from the press, as a drag may leave the canvas or pass over another with a
        // different scale.
        pressScale_ = hit ? hit->canvas->scaleFactor() : 1.0f;
        pressed_.reset();
        if (over && over->isInteractable()) {
            pressed_ = Ref<Selectable>::to(over);
            // The control last pressed is the selected one, before any click handler runs.
            setSelected(&over->gameObject());
            over->pressed_ = true;
            over->pointerDown(pos);
        }
    } else if (held) {
        // A slider keeps the drag for itself, so a scroll view around it does not start to move.
        const bool sliding = pressed_ && dynamic_cast<Slider*>(pressed_.get()) != nullptr;
        if (sliding) {
            if (pressed_->isInteractable()) pressed_->pointerDrag(pos);
        } else if (dragScroll_ && !dragging_ && glm::length(pos - pressStart_) > kDragThreshold) {
            // The press turns into a scroll: whatever was pressed is let go without a click.
            dragging_ = true;
            dragScroll_->beginDrag();
            if (pressed_) pressed_->pressed_ = false;
            pressed_.reset();
            // The first drag step counts from where the press began, so the way to the threshold
            // is not lost. Begun at 100, with the threshold passed between 108 and 112, the step
            // is 12 and not 4.
            lastPointer_ = pressStart_;
        }
        if (dragging_ && dragScroll_) {
            const glm::vec2 d = pos - lastPointer_;
            // Pixels become canvas units, and y is turned to grow upward: 30 pixels down at scale
            // 1.5 are -20 units.
            dragScroll_->drag(glm::vec2(d.x, -d.y) / pressScale_, dt);
        }
        // The control looks pressed only while the pointer is over it, but it stays the one held,
        // so coming back restores the look.
        if (pressed_ && !sliding) pressed_->pressed_ = over == pressed_.get();
        lastPointer_ = pos;
    }
    if (up) {
        if (pressed_) {
            // The press is cleared before any click handler runs. The click counts when the
            // release is over the same control and no scroll has begun, so sliding off a button
            // cancels it.
            Selectable* control = pressed_.get();
            control->pressed_ = false;
            pressed_.reset();
            if (!dragging_ && over == control && control->isInteractable()) {
                controlActivated(*control);
                control->pointerClick();
            }
        }
        if (dragging_ && dragScroll_) dragScroll_->endDrag();
        dragging_ = false;
        dragScroll_.reset();
        pressBeganOnUi_ = false;
    }
}

void UiSystem::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_MOUSEWHEEL) return;
    glm::vec2 notches{event.wheel.preciseX, event.wheel.preciseY};
    // SDL reports reversed values for a flipped wheel; negating them restores the usual direction.
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    addWheel(notches);
}

void UiSystem::handleWheel() {
    const glm::vec2 wheel = wheel_;
    // Taken and cleared before anything else, so notches turned over no scroll view are not saved
    // up for later.
    wheel_ = glm::vec2(0.0f);
    if (wheel == glm::vec2(0.0f)) return;
    const Node* hit = hitTest(pointer_);
    if (!hit || !hit->scroll) return;
    ScrollView& s = *hit->scroll;
    glm::vec2 delta{-wheel.x, -wheel.y};
    // A list that only runs sideways takes the ordinary wheel too.
    if (s.horizontal && !s.vertical && wheel.x == 0.0f) delta = {wheel.y, 0.0f};
    s.stopMovement();
    s.scrollBy(delta * s.scrollSensitivity);
}

// True on the frame of the press and then at intervals while held. With these constants a key
// repeats at 0.45, 0.57 and 0.69 seconds. A long frame that passes several of these points still
// gives one repeat. Each button needs its own slot, or the hold times would mix.
bool UiSystem::repeated(Input& input, const char* button, int slot, float dt) {
    if (input.getButtonDown(button)) {
        holdTime_[slot] = 0.0f;
        return true;
    }
    if (!input.getButton(button)) {
        holdTime_[slot] = 0.0f;
        return false;
    }
    const float before = holdTime_[slot];
    holdTime_[slot] += dt;
    if (holdTime_[slot] < kRepeatDelay) return false;
    // One repeat each time the hold passes another interval beyond the delay.
    const auto ticks = [](float t) { return static_cast<int>(std::floor((t - kRepeatDelay) / kRepeatInterval)); };
    // From 0.56 to 0.58 the tick count goes from 0 to 1, which is a repeat; from 0.58 to 0.60 it
    // stays at 1, which is not.
    return before < kRepeatDelay || ticks(holdTime_[slot]) > ticks(before);
}

bool UiSystem::reachable(const Node& n) const {
    if (!n.selectable || !n.selectable->isInteractable() || n.greyed) return false;
    if (overlayActive() && !n.overlay) return false;
    // Reachable when nothing else covers its middle (clipping aside, so the keys can scroll a list).
    const Node* top = hitTest(n.screen.center(), true);
    // Nothing at the middle also counts as uncovered. A hit on the control's own label passes,
    // because the label's node carries the same control.
    return !top || top->control == n.selectable;
}

// The result keeps the drawing order and points into the node list, so it must not be used after
// another layout.
std::vector<const UiSystem::Node*> UiSystem::reachableControls() const {
    std::vector<const Node*> out;
    for (const Node& n : nodes_) {
        if (n.selectable && n.selectable->navigable && reachable(n)) out.push_back(&n);
    }
    return out;
}

void UiSystem::dropUnreachableSelection() {
    GameObject* current = currentSelected();
    auto* control = current ? current->getComponent<Selectable>() : nullptr;
    if (!control) return;
    // A panel opened over the selected control (or the overlay came up): the keys must not reach behind it.
    const Node* n = nodeOf(*control);
    // A selected control without a node is left selected; only one that is laid out but covered,
    // greyed or locked is dropped.
    if (n && !reachable(*n)) selected_.reset();
}

void UiSystem::selectByKeys(Selectable& control) {
    setSelected(&control.gameObject());
    // Bring it into view inside every scroll view around it.
    for (const Node* n = nodeOf(control); n;
         n = n->parent >= 0 ? &nodes_[static_cast<std::size_t>(n->parent)] : nullptr) {
        if (n->scroll && n->scroll->gameObject().getComponent<RectTransform>()) {
            if (auto* r = control.gameObject().getComponent<RectTransform>()) n->scroll->reveal(r->canvasRect());
            break;
        }
    }
    // Revealing the control may have scrolled its list, so the rectangles are refreshed for
    // further moves in the same frame.
    layout();
}

void UiSystem::moveSelection(glm::vec2 direction) {
    const auto candidates = reachableControls();
    if (candidates.empty()) return;
    GameObject* current = currentSelected();
    const Node* from = nullptr;
    for (const Node* n : candidates) {
        if (n->object == current) from = n;
    }
    if (!from) {
        // Nothing usable selected yet: start at the control nearest the top left.
        std::vector<glm::vec2> centers;
        for (const Node* n : candidates) centers.push_back(n->screen.center());
        // The list is not empty here, so an index is always found.
        selectByKeys(*candidates[static_cast<std::size_t>(UiNavigation::firstInReadingOrder(centers))]->selectable);
        return;
    }
    std::vector<glm::vec2> centers;
    std::vector<bool> skip;
    for (const Node* n : candidates) {
        centers.push_back(n->screen.center());
        skip.push_back(n == from);
    }
    const int best = UiNavigation::nearestInDirection(from->screen.center(), direction, centers, skip);
    // With nothing in that direction the selection stays where it is.
    if (best >= 0) selectByKeys(*candidates[static_cast<std::size_t>(best)]->selectable);
}

// Goes through the controls in drawing order, not by position. With nothing usable selected, a
// step forward starts at the first and a step back at the last.
void UiSystem::stepSelection(int step) {
    const auto candidates = reachableControls();
    if (candidates.empty()) return;
    GameObject* current = currentSelected();
    int at = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i]->object == current) at = static_cast<int>(i);
    }
    const int n = static_cast<int>(candidates.size());
    // The remainder is lifted by n because it can be negative: from 0 one step back among 5 gives
    // -1, then 4, the last.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    selectByKeys(*candidates[static_cast<std::size_t>(next)]->selectable);
}

// Ends an old flash, drops a selection that can no longer be reached, then handles directions,
// next and previous, submit and cancel. The selection is checked first so that no key acts on a
// covered control.
void UiSystem::handleKeys(Input& input, float dt) {
    if (flashed_ && (flashLeft_ -= dt) <= 0.0f) {
        // A control the pointer is holding at this moment keeps its pressed look; its release will
        // end it.
        if (flashed_.get() != pressed_.get()) flashed_->pressed_ = false;
        flashed_.reset();
    }
    dropUnreachableSelection();
    struct Move {
        const char* button;
        Selectable::Direction direction;
        glm::vec2 screen;
    };
    // The vectors are in screen pixels, so up is negative y. The position in this table is also
    // the slot of the hold time.
    static constexpr Move moves[] = {{kUp, Selectable::Direction::Up, {0, -1}},
                                     {kDown, Selectable::Direction::Down, {0, 1}},
                                     {kLeft, Selectable::Direction::Left, {-1, 0}},
                                     {kRight, Selectable::Direction::Right, {1, 0}}};
    for (int i = 0; i < 4; ++i) {
        if (!repeated(input, moves[i].button, i, dt)) continue;
        focusVisible_ = true;
        GameObject* current = currentSelected();
        auto* control = current && current->activeInHierarchy() ? current->getComponent<Selectable>() : nullptr;
        // The selected control is offered the direction first. If it uses it, the selection does
        // not move.
        if (control && control->isInteractable() && control->move(moves[i].direction)) continue;
        moveSelection(moves[i].screen);
    }
    const bool next = input.getButtonDown(kNext), previous = input.getButtonDown(kPrevious);
    if (next || previous) {
        focusVisible_ = true;
        // If both are pressed in one frame, previous wins.
        stepSelection(previous ? -1 : 1);
    }
    if (input.getButtonDown(kSubmit)) {
        // A click earlier in this frame may have opened a panel over the selection: look at the widgets as they
        // are now. Enter and A obey the same rules as the pointer: nothing covered, greyed or locked is pressed.
        layout();
        dropUnreachableSelection();
        GameObject* current = currentSelected();
        auto* control = current && current->activeInHierarchy() ? current->getComponent<Selectable>() : nullptr;
        const Node* node = control ? nodeOf(*control) : nullptr;
        if (node && reachable(*node)) {
            focusVisible_ = true;
            // A key has no release to end the pressed look, so the control is lit here and the
            // timer at the top of this method puts it out after 0.12 seconds.
            control->pressed_ = true;
            flashed_ = Ref<Selectable>::to(control);
            flashLeft_ = kSubmitFlash;
            controlActivated(*control);
            control->submit();
        }
    }
    if (input.getButtonDown(kCancel)) {
        const bool modal = overlayActive();
        // Searches from the top, so the cancel button drawn last is the one pressed. The loop must
        // end after the click, since a handler may change the node list.
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
            auto* button = dynamic_cast<Button*>(it->selectable);
            if (!button || !button->cancel || !button->isInteractable() || (modal && !it->overlay)) continue;
            controlActivated(*button);
            button->click();
            break;
        }
    }
}

}  // namespace engine
