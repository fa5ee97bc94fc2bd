#pragma once
// The splash scene's way to the progress records: holds the two shared records for the splash controller. The
// first holder created in a scene wins; later ones remove their own object. It does not survive a scene change.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CoinsManager;
class SkinsGroundManager;

class LoadingPanelManger : public engine::Behaviour {
public:
    // The holder in use, or none. Cleared when its object is removed (so the next scene's holder takes over, and
    // nothing is kept past its engine).
    static inline engine::Ref<LoadingPanelManger> instance;

    // The shared records (data assets that outlive every scene).
    CoinsManager* coins = nullptr;
    SkinsGroundManager* skin = nullptr;

    void awake() override;
    void expectLinks(engine::LinkList& links) const override;
};
