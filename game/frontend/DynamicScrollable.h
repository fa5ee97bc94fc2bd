#pragma once
// Lets a scroll view scroll only along the axes its content overflows: a frame after its first (once the content
// has been laid out), vertical scrolling is allowed only when the content is taller than the viewport, and
// horizontal scrolling only when it is wider. It sits on the scroll view's own object.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class ScrollView;
}

namespace Vellamor::Sandbox {

class DynamicScrollable : public engine::Behaviour {
public:
    void start() override;

private:
    engine::Routine adjustAfterLayout();
    void adjust();

    // The scroll view on this object, looked up on first use. A plain pointer: it is a component of this same
    // object, which cannot lose a component, so it lives exactly as long as this one.
    engine::ScrollView* scrollRect_ = nullptr;
    bool lookedUp_ = false;
};

}  // namespace Vellamor::Sandbox
