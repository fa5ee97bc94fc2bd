#pragma once
// The rate control: opens the game's page in the store.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class RateManager : public engine::Behaviour {
public:
    // The rate manager created last; cleared when its object is removed, so it never outlives its engine.
    static inline engine::Ref<RateManager> instance;

    // The game's store page; left empty, the deployment's game store page is opened.
    std::string androidAppStoreUrl;
    std::string iOSAppStoreUrl;  // kept for the scene data; nothing opens it

    void awake() override;

    void rateGame();
};
