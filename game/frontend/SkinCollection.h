#pragma once
// The back button of the skin collection screen: returns to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SkinCollection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenuCanvas;
    // Usually the screen this component sits on, or one above it.
    engine::Ref<engine::GameObject> skinCollectionCanvas;

    void back();
    void expectLinks(engine::LinkList& links) const override;
};
