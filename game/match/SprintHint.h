#pragma once
// The sprint control's state on the HUD: while the player's snake is too short to sprint, the on-screen sprint
// button is drawn dimmed and the badge that stands for it with the keyboard, the mouse or a controller is greyed,
// both with a short caption saying to eat first; the moment the points allow, they light up (the badge then names
// the key that sprints). It sits on a child of a control layout's sprint button.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

class SprintHint : public engine::Behaviour {
public:
    static constexpr const char* kLockedText = "EAT TO SPRINT";

    engine::Ref<engine::Image> disc;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> caption;

    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }
    void expectLinks(engine::LinkList& links) const override;

    // Whether the player's snake may sprint now (false when there is no player's snake).
    static bool playerMaySprint();
    // What the badge says once the sprint is open: how this device sprints ("HOLD SPACE"); empty for the
    // on-screen button, which speaks for itself.
    static std::string readyText(const engine::InputSettings& input);

private:
    void refresh();
    // readyText for these settings, made again only when what it names changes (it runs every frame).
    const std::string& keptReadyText(const engine::InputSettings& input);

    struct Named {
        int mode = -1, key = -1;
        bool toggle = false;
        bool operator==(const Named&) const = default;
    };
    Named named_;
    std::string readyText_;
};
