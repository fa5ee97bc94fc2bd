#pragma once
// The look of the match scene's screens, in one place: colours, fonts and the widget helpers the HUD, the
// game-over screen, the pause screen and the loader share. Layout units are those of a 1920×1080 canvas.
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/scenes/Placement.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class HudStyle {
public:
    static constexpr engine::Color kPanel{0.06f, 0.08f, 0.17f, 0.78f};
    static constexpr engine::Color kPanelSolid{0.09f, 0.11f, 0.23f, 0.96f};
    static constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
    static constexpr engine::Color kSoft{0.78f, 0.84f, 1.0f, 0.92f};
    static constexpr engine::Color kGreen{0.3f, 0.82f, 0.42f, 1.0f};
    static constexpr engine::Color kOrange{1.0f, 0.62f, 0.22f, 1.0f};
    static constexpr engine::Color kRed{0.92f, 0.3f, 0.36f, 1.0f};
    static constexpr engine::Color kBlue{0.25f, 0.55f, 1.0f, 1.0f};
    static constexpr engine::Color kDim{0.02f, 0.03f, 0.07f, 0.72f};

    explicit HudStyle(engine::Engine& engine) : engine_(engine) {}

    // Calls a handler of a component when the button is pressed. Held weakly: controllers hold their screens, and
    // the screens must not hold the controllers.
    template <class T>
    static void wire(engine::Button& button, T& component, void (T::*method)()) {
        const auto target = engine::Ref<T>::to(component);
        button.onClick.addListener([target, method] {
            if (target) (*target.*method)();
        });
    }

    const engine::Sprite* sprite(const std::string& name) const;

    // Puts a widget where `where` says in its parent.
    static engine::RectTransform& at(engine::GameObject& o, const Placement& where);
    engine::Image& panel(engine::GameObject& parent, const std::string& name, engine::Color color = kPanel) const;
    engine::Image& picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                           engine::Color tint = engine::Color::white()) const;
    static engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                               engine::Color color = engine::Color::white(),
                               engine::Text::HorizontalAlign align = engine::Text::HorizontalAlign::Center);
    engine::Button& button(engine::GameObject& parent, const std::string& name, const std::string& text,
                           engine::Color color, float fontSize = 40.0f) const;
    // A full-screen dimming image that also takes every press, so nothing behind it can be used.
    engine::Image& blocker(engine::GameObject& parent, engine::Color color = kDim) const;

private:
    engine::Engine& engine_;
};
