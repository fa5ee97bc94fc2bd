/*
 * Shows each frame whether the player's snake may sprint. refresh asks playerMaySprint, passes the
 * answer to the on-screen button if the parent has one, and colours the badge by it. The ready
 * caption comes from keptReadyText, which calls readyText again only when the mode, the first
 * sprint key or the toggle setting differs from the last call.
 */
#include "game/match/SprintHint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "engine/input/Input.h"
#include "engine/input/SprintButtonWidget.h"
#include "game/arena/Snake.h"

#include <SDL_keyboard.h>

#include <cctype>
#include <string_view>

namespace {

std::string upper(std::string s) {
    // toupper is undefined for most negative values, which a plain char may hold, hence the
    // unsigned cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool SprintHint::playerMaySprint() {
    const Snake* player = Snake::player.get();
    return player && Snake::sprintAllowed(player->points);
}

std::string SprintHint::readyText(const engine::InputSettings& input) {
    using Mode = engine::InputSettings::Mode;
    switch (input.mode) {
        case Mode::TouchJoystick: return "";
        case Mode::Mouse: return "HOLD LEFT BUTTON";
        case Mode::Controller: return "HOLD A";
        case Mode::Keyboard: break;
    }
    const auto keys = input.keys.find("sprint");
    if (keys == input.keys.end() || keys->second.empty()) return "";  // no sprint key: nothing to name
    // Only the first bound key is named: the space bar gives HOLD SPACE, or PRESS SPACE with the
    // toggle setting on.
    const std::string key = upper(SDL_GetScancodeName(keys->second.front()));
    return (input.sprintToggle ? "PRESS " : "HOLD ") + key;
}

const std::string& SprintHint::keptReadyText(const engine::InputSettings& input) {
    const auto keys = input.keys.find("sprint");
    // -1 stands for no sprint key, so binding or unbinding one also counts as a change.
    const int key = keys == input.keys.end() || keys->second.empty() ? -1 : static_cast<int>(keys->second.front());
    const Named named{static_cast<int>(input.mode), key, input.sprintToggle};
    if (!(named == named_)) {
        readyText_ = readyText(input);
        named_ = named;
    }
    return readyText_;
}

void SprintHint::refresh() {
    const engine::InputSettings& input = engine().inputDevices().settings();
    const bool touch = input.mode == engine::InputSettings::Mode::TouchJoystick;
    const bool ready = playerMaySprint();
    // The on-screen button is drawn by the engine from its widget: it only needs telling.
    if (engine::Transform* parent = transform().parent()) {
        if (auto* button = parent->gameObject().getComponent<engine::SprintButtonWidget>()) button->ready = ready;
    }
    // With the on-screen button shown, the badge's own disc and icon would double it.
    const float badge = touch ? 0.0f : 1.0f;
    // Like the on-screen button, the badge brightens while the sprint runs.
    const bool sprinting = ready && engine().input().getButton("Jump");
    disc->color = ready ? engine::Color{1.0f, 0.62f, 0.2f, (sprinting ? 0.9f : 0.55f) * badge}
                        : engine::Color{0.45f, 0.48f, 0.56f, 0.35f * badge};
    icon->color = ready ? engine::Color{1.0f, 1.0f, 1.0f, 0.9f * badge}
                        : engine::Color{0.55f, 0.55f, 0.6f, 0.45f * badge};
    // The view may point into readyText_, which stays unchanged until the next keptReadyText call.
    const std::string_view want = ready ? std::string_view(keptReadyText(input)) : std::string_view(kLockedText);
    if (caption->text != want) caption->text = want;
    // This alpha leaves out the badge factor, so in touch mode the locked text still shows while
    // disc and icon are fully transparent.
    caption->color.a = ready ? 0.75f : 0.95f;
}

void SprintHint::expectLinks(engine::LinkList& links) const {
    links.expect("disc", disc);
    links.expect("icon", icon);
    links.expect("caption", caption);
}
