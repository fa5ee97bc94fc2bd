#pragma once
// The base of every control: an interactable flag, the colours its target graphic takes in each state, and the
// calls the UI system makes when the pointer or the keyboard acts on it. A non-interactable control is drawn
// greyed out (its labels too) and ignores presses, clicks and keys, but still blocks the pointer from whatever is
// behind it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

namespace engine {

class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Direction { Up, Down, Left, Right };

    struct Colors {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlighted{1.06f, 1.06f, 1.06f, 1.0f};
        Color pressed{0.80f, 0.80f, 0.80f, 1.0f};
        Color selected{1.0f, 1.0f, 1.0f, 1.0f};
        Color disabled{0.62f, 0.62f, 0.62f, 0.75f};
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    Colors colors;
    // The graphic that takes the state colours: the Graphic on this object unless another one is set here.
    void setTargetGraphic(Graphic* graphic);
    // Reachable with the arrow keys, Tab and a controller's d-pad.
    bool navigable = true;

    State state() const;
    Graphic* target() const;
    // Usable now: interactable, enabled, and on an active object.
    bool isInteractable() const;

    // --- called by the UI system ---
    virtual void pointerDown(glm::vec2 /*pixel*/) {}
    virtual void pointerDrag(glm::vec2 /*pixel*/) {}
    // A press and release on this control.
    virtual void pointerClick() {}
    // Enter, or a controller's A, while this control is selected.
    virtual void submit() {}
    // An arrow key while selected; true when the control used it (a slider moves) instead of the focus moving.
    virtual bool move(Direction /*direction*/) { return false; }

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }

protected:
    Selectable() = default;

private:
    friend class UiSystem;
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
