#pragma once
// The unlock panel's picture of the skin on offer: a head over a short body, and the skin's name, redrawn
// whenever the skin whose lock sign was pressed changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

class SkinsGroundManager;

class SkinPreview : public engine::Behaviour {
public:
    SkinsGroundManager* record = nullptr;  // its currentE is the skin on offer
    engine::Ref<engine::Image> head;
    std::vector<engine::Ref<engine::Image>> body;
    engine::Ref<engine::Text> name;

    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }
    void expectLinks(engine::LinkList& links) const override;
    // The skin the pictures show now; -1 before the first frame.
    int shownSkin() const { return shown_; }

private:
    void refresh();
    int shown_ = -1;
};
