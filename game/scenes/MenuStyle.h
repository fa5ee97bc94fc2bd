#pragma once
// The look shared by the menu's screens: a full-screen screen object, a dialog panel with a title and a close
// button, icon buttons, and the wiring of a button to a handler of the menu's controllers. Layout units are those
// of a 1920×1080 canvas.
#include "engine/anim/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/scenes/HudStyle.h"

#include <string>

class MenuStyle {
public:
    explicit MenuStyle(engine::Engine& engine) : hud(engine) {}

    // Calls a handler of a component when the button is pressed. Held weakly: controllers hold their panels, and
    // the panels must not hold the controllers.
    template <class T, class Method>
    static void wire(engine::Button& button, T& component, Method method) {
        const auto target = engine::WeakRef<T>::to(component);
        button.onClick.addListener([target, method] { target.ifExists([method](T& c) { (c.*method)(); }); });
    }

    // A full-screen layer under `parent`, dimming what lies behind it and taking every press.
    engine::GameObject& screen(engine::GameObject& parent, const std::string& name,
                               engine::Color dim = HudStyle::kDim) const;
    // A titled panel in the middle of the screen; returns the panel's object.
    engine::GameObject& dialog(engine::GameObject& parent, const std::string& name, const std::string& title, float w,
                               float h) const;
    // The round close button in a dialog's top right corner.
    engine::Button& closeButton(engine::GameObject& dialog, const std::string& name) const;
    // A square button with an icon over a caption.
    engine::Button& iconButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                               const std::string& caption, engine::Color color) const;
    // A coin icon with the balance to its right; returns the balance's label.
    engine::Text& coinBadge(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, float x, float y) const;

    HudStyle hud;
};
