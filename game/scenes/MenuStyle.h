#pragma once
// The look shared by the menu's screens: a full-screen screen object, a dialog panel with a title and a close
// button, icon buttons and a coin badge. Layout units are those of a 1920×1080 canvas.
#include "engine/ui/Button.h"
#include "game/scenes/HudStyle.h"

#include <string>

class MenuStyle {
public:
    explicit MenuStyle(engine::Engine& engine) : hud(engine) {}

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
