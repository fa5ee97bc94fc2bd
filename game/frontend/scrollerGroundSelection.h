#pragma once
// The ground list of the menu. Each ground button is named by its ground's index and has an indicator; on its
// first frame the list shows the chosen ground's indicator, and pressing a ground button chooses that ground
// (the record's groundValue, read by the match's GroundManager) and moves the indicator there. Grounds are never
// locked.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

class SkinsGroundManager;

class scrollerGroundSelection : public engine::Behaviour {
public:
    // The indicator of ground i at entry i.
    std::vector<engine::Ref<engine::GameObject>> setOfIndicators;
    SkinsGroundManager* skinGroundvalue = nullptr;
    // The chosen ground as read on the first frame.
    int prefValueForHead = 0;

    void start() override;

    // A ground button: hides every indicator, then chooses the pressed ground.
    void turnOffAll();
    void turnOnCurrent();
    void expectLinks(engine::LinkList& links) const override;

private:
    engine::GameObject* indicator(int i) const;
    void hideAll();
    // The pressed ground button's index, when its name is one and that ground has an indicator; an error line
    // otherwise.
    std::optional<int> pressedIndex() const;
};
