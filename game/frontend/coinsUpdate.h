#pragma once
// A coin label of the menu: shows the balance of the progress record when it appears, whenever it is told, and
// at once whenever the balance changes (a purchase, a gift, a reward), so no label ever shows an old amount.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CoinsManager;

class coinsUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinsCountMain;
    CoinsManager* totalCoinsScript = nullptr;

    // Each time the label appears, so that it is right on the first frame it is drawn (a panel opened by a
    // routine is drawn before its components' first frame comes round). Quiet while the links are not set yet
    // (the builder adds the component before it links it).
    void onEnable() override;
    void start() override { coinsUpdater(); }
    void update() override;

    // coinsCountMain <- the balance, in decimal.
    void coinsUpdater();
    void expectLinks(engine::LinkList& links) const override;

private:
    int shown_ = 0;
    bool showing_ = false;
};
