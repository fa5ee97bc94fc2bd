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
    // A titled panel where `where` says (the menu's dialogs sit in the middle); returns the panel's object.
    engine::GameObject& dialog(engine::GameObject& parent, const std::string& name, const std::string& title,
                               const Placement& where) const;
    // The round close button in a dialog's top right corner.
    engine::Button& closeButton(engine::GameObject& dialog, const std::string& name) const;
    // A square button with an icon over a caption.
    engine::Button& iconButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                               const std::string& caption, engine::Color color) const;
    // A coin icon with the balance to its right, laid out for a badge of 300 × 88; returns the balance's label.
    engine::Text& coinBadge(engine::GameObject& parent, const std::string& name, const Placement& where) const;

    HudStyle hud;
};
