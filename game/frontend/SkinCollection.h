#pragma once
// The back button of the skin collection screen: returns to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SkinCollection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenuCanvas;
    // Usually the screen this component sits on, or one above it: held weakly, since a Ref to its own object (or
    // an ancestor) would keep the object alive for ever.
    engine::Ref<engine::GameObject> skinCollectionCanvas;

    void back();
};
