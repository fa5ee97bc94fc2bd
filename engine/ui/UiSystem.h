#pragma once
// The canvases' shared machinery: every frame it lays the widgets out, finds what the pointer is over, turns
// presses, drags, wheel turns and navigation keys into control actions, and keeps the currently selected control
// (the control last pressed, or moved to with the keys).
//
// Pointer: a press on a raycast-target graphic goes to the nearest control at or above it; a release on the same
// control clicks it. A press that drags further than a few pixels inside a scroll view scrolls instead of clicking.
// Widgets drawn later (later canvases, later siblings, children after parents) are on top and take the pointer
// first; inactive objects, disabled components and parts clipped away by a scroll view take no part.
// Keys: the buttons "UiUp", "UiDown", "UiLeft", "UiRight" move the selection to the nearest reachable control that
// way (a selected slider takes left and right itself), "UiNext"/"UiPrevious" step through the controls in drawing
// order (Tab, Shift+Tab), "UiSubmit" presses the selected control and "UiCancel" clicks the topmost cancel button.
// The keys reach only what the pointer could: a selected control that a panel now covers (or that turned locked,
// or that the overlay hides) loses the selection, and Submit presses nothing.
// The focus frame shows once a key has moved it and hides again when the pointer is used.
// Full-screen overlay: a canvas put in the overlay slot is drawn over everything (the toast included) and, while
// it is active, is the only thing the pointer and the keys reach.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

union SDL_Event;

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Input;
class Button;
class Image;
class RectTransform;
class Text;

class UiSystem {
public:
    static constexpr const char* kUp = "UiUp";
    static constexpr const char* kDown = "UiDown";
    static constexpr const char* kLeft = "UiLeft";
    static constexpr const char* kRight = "UiRight";
    static constexpr const char* kSubmit = "UiSubmit";
    static constexpr const char* kCancel = "UiCancel";
    static constexpr const char* kNext = "UiNext";
    static constexpr const char* kPrevious = "UiPrevious";
    // Pixels a press may move before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // One widget of the current layout, in drawing order.
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;  // this object's own control, if enabled
        Selectable* control = nullptr;     // the nearest enabled control at or above it
        ScrollView* scroll = nullptr;      // the innermost scroll view at or above it
        UiRect screen;                     // pixels, y down
        std::optional<ClipRect> clip;      // what scroll viewports above it leave visible
        float pixelsPerUnit = 1.0f;        // canvas scale times every scale on the way down
        bool greyed = false;               // under a non-interactable control
        bool overlay = false;              // part of the full-screen overlay
        int parent = -1;
        // What the painter needs of the graphic and the control, found once when the tree was walked.
        const Image* image = nullptr;
        const Text* text = nullptr;
        const Button* controlButton = nullptr;  // the control, when it is a button
    };

    // How much laying out the frames have done: full walks of the widget trees, and widgets placed (by a walk or
    // because something moved). A frame in which nothing of the UI changed adds to neither.
    struct LayoutWork {
        std::uint64_t rebuilds = 0;
        std::uint64_t placed = 0;
    };

    explicit UiSystem(Engine& engine) : engine_(engine) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Brings the layout up to date with the widgets as they are now (the frame does it; tests may call it). The
    // layout is kept between calls: the trees are walked again only when their shape changed (an object added,
    // removed, moved or switched on or off, a component added or switched, a canvas or the window changed), and
    // only the widgets under a rectangle that moved or changed size are placed again.
    void layout();
    const LayoutWork& layoutWork() const { return layoutWork_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The topmost raycast target under a pixel (nullptr: none). Parts clipped away are ignored unless told.
    const Node* hitTest(glm::vec2 pixel, bool ignoreClipping = false) const;
    GameObject* objectAt(glm::vec2 pixel) const;

    // The frame's step 2: pointer, wheel and keys for this frame.
    void processInput(Input& input, float unscaledDeltaTime);

    // True while the pointer is over a raycast target, while a press that began on one is held, and while the
    // full-screen overlay is up: steering should then leave the pointer alone.
    bool pointerCaptured() const { return pointerOverUi_ || pressBeganOnUi_ || overlayActive(); }
    bool pointerOverUi() const { return pointerOverUi_; }

    GameObject* currentSelected() const;
    void setSelected(GameObject* object);
    // Presses the button on this object as the pointer would: it becomes the selected control, then clicks.
    // False when the object has no button or its button cannot be pressed now.
    bool pressButton(GameObject& object);
    // The same press, carried out after every update of this frame (the frame does it), so that it lands at the
    // same point of the frame whichever behaviour asked: tools that play the game (the autopilot, scripted
    // presses) use this. True when the object has a button that can be pressed now.
    bool requestPress(GameObject& object);
    void carryOutRequestedPresses();
    // Raised just before a control acts on the player's input (a click, Enter, the cancel key) or on a press
    // asked for in code: the input as the game sees it, for recording a run.
    Event<Selectable&> controlActivated;
    // Off while a recorded run plays back: the pointer and the keys then reach no control (the recording's own
    // presses are made with activate()); layout, scrolling and the rest go on.
    void setPlayerInputEnabled(bool enabled) { playerInput_ = enabled; }
    bool playerInputEnabled() const { return playerInput_; }
    // Acts on a control as a click would (it becomes the selected control first); false when it cannot now.
    bool activate(Selectable& control);
    bool focusVisible() const { return focusVisible_; }
    // Shows or hides the focus frame (the keys show it, the pointer hides it; a menu opened by a controller may
    // want it at once).
    void setFocusVisible(bool visible) { focusVisible_ = visible; }

    // Wheel notches since the last frame (y up: away from the user); the window layer adds them as they come.
    void addWheel(glm::vec2 notches) { wheel_ += notches; }
    // The window's events that only the UI wants (the mouse wheel); every other event is ignored.
    void handleEvent(const SDL_Event& event);
    // Whether a press at this pixel belongs to the UI (a raycast target there, or the overlay up), so that
    // steering leaves it alone.
    bool blocksPointerAt(glm::vec2 pixel) const { return overlayActive() || hitTest(pixel) != nullptr; }

    void setOverlay(GameObject* canvasObject);
    void clearOverlay() { overlay_.reset(); }
    GameObject* overlay() const;
    bool overlayActive() const;

    // --- called by Canvas ---
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    // What a placed widget was placed from, so a later layout can tell whether it must be placed again.
    struct RectInputs {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
        bool operator==(const RectInputs&) const = default;
        static RectInputs of(const RectTransform& rect);
    };
    // Beside each node: what it was laid out from and what its children are laid out in.
    struct Kept {
        RectInputs inputs{};
        UiRect local;                       // its rectangle in its own layout frame
        UiTransform toCanvas;               // that frame onto the canvas
        std::optional<ClipRect> childClip;  // what its children are clipped to
        float canvasScale = 1.0f;
        Graphic* graphic = nullptr;  // the components found on it, usable or not
        Selectable* selectable = nullptr;
        ScrollView* scroll = nullptr;
        bool graphicUsable = false, selectableUsable = false, scrollUsable = false;
        bool interactable = false;
        bool clipsChildren = false;  // its own scroll view's viewport is this rectangle
        std::uint32_t end = 0;       // one past its last descendant in nodes_
    };
    // Every object the last walk came to, in walking order: the shape the kept layout holds for.
    struct Watched {
        const GameObject* object;
        std::size_t components;
        int children;  // -1: not walked into (inactive, removed, or a canvas of its own)
    };
    struct KeptCanvas {
        const Canvas* canvas;
        int sortOrder;
        float scale;
        glm::vec2 size;
        bool operator==(const KeptCanvas&) const = default;
    };

    void rebuildLayout();
    bool shapeUnchanged();
    bool treeUnchanged(const GameObject& object, std::size_t& at) const;
    void placeAgain(std::size_t index);
    void visit(GameObject& object, int parent, const UiRect& parentLocal, const UiTransform& parentToCanvas,
               std::optional<ClipRect> clip, Canvas& canvas, float canvasScale, bool overlay);
    void handlePointer(Input& input, float dt);
    void handleWheel();
    void handleKeys(Input& input, float dt);
    bool repeated(Input& input, const char* button, int slot, float dt);
    // Interactable, not greyed, not behind the overlay and not covered by anything drawn over its middle.
    bool reachable(const Node& n) const;
    std::vector<const Node*> reachableControls() const;
    void dropUnreachableSelection();
    void selectByKeys(Selectable& control);
    void moveSelection(glm::vec2 direction);
    void stepSelection(int step);
    const Node* nodeOf(const Selectable& control) const;
    void setHovered(Selectable* control);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::uint64_t nextCanvasSerial_ = 1;
    std::vector<Node> nodes_;
    std::vector<Canvas*> canvasOrder_;  // scratch of layout(), kept so a layout allocates nothing
    std::vector<Kept> kept_;            // beside nodes_
    std::vector<Watched> watched_;
    std::vector<KeptCanvas> keptCanvases_;  // the drawn canvases, in registration order, as laid out
    std::vector<KeptCanvas> canvasesNow_;   // scratch of the comparison
    std::vector<std::uint32_t> sliders_;    // nodes whose control is a slider
    const GameObject* keptOverlay_ = nullptr;
    glm::ivec2 keptScreen_{-1, -1};
    bool layoutKept_ = false;
    LayoutWork layoutWork_;
    Ref<GameObject> overlay_;
    Ref<GameObject> selected_;
    Ref<Selectable> hovered_;
    Ref<Selectable> pressed_;
    Ref<ScrollView> dragScroll_;
    Ref<Selectable> flashed_;
    float flashLeft_ = 0.0f;
    glm::vec2 pressStart_{0.0f};
    glm::vec2 lastPointer_{0.0f};
    glm::vec2 pointer_{0.0f};
    float pressScale_ = 1.0f;
    glm::vec2 wheel_{0.0f};
    float holdTime_[6] = {};
    bool wasHeld_ = false;
    bool pointerOverUi_ = false;
    bool pressBeganOnUi_ = false;
    bool dragging_ = false;
    bool focusVisible_ = false;
    bool playerInput_ = true;
    std::vector<Ref<GameObject>> requestedPresses_;
    std::vector<Ref<GameObject>> pressesNow_;  // scratch of carryOutRequestedPresses, kept to allocate nothing
};

}  // namespace engine
