#pragma once
// The floor of the match scene: of the floors the scene holds, one per ground, only the chosen one (the record's
// groundValue) stays active from the first frame on. A ground the scene does not hold falls back to ground 0.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class SkinsGroundManager;

class GroundManager : public engine::Behaviour {
public:
    // The floor of ground i at entry i.
    std::vector<engine::Ref<engine::GameObject>> MaterialSelection;
    SkinsGroundManager* skinsGround = nullptr;

    void start() override;
    void expectLinks(engine::LinkList& links) const override;
};
