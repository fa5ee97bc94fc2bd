/*
 * Composes the menu's shared building blocks from HudStyle's panels, buttons, labels and pictures.
 * A screen holds a dialog, and a dialog takes a close button in its corner. Each method returns
 * the object or widget its caller still has to fill, wire or place; nothing is kept here.
 */
#include "game/scenes/MenuStyle.h"

#include "engine/core/GameObject.h"

using engine::GameObject;
using Align = engine::Text::HorizontalAlign;
using enum Anchor;

GameObject& MenuStyle::screen(GameObject& parent, const std::string& name, engine::Color dim) const {
    GameObject& layer = engine::Widgets::empty(parent, name);
    engine::Widgets::fill(layer);
    hud.blocker(layer, dim);
    return layer;
}

GameObject& MenuStyle::dialog(GameObject& parent, const std::string& name, const std::string& title,
                              const Placement& where) const {
    engine::Image& panel = hud.panel(parent, name, HudStyle::kPanelSolid);
    HudStyle::at(panel.gameObject(), where);
    engine::Text& heading = HudStyle::label(panel.gameObject(), "Title", title, 60, HudStyle::kGold);
    heading.outlineWidth = 3.0f;
    heading.outlineColor = {0.3f, 0.1f, 0.04f, 1.0f};
    // The title gives up 120 on each side, so it cannot run under the close button, which takes 22
    // + 92 = 114 from the right edge. A dialog 1400 wide leaves the title 1160; `where.w` must be
    // well above 240.
    HudStyle::at(heading.gameObject(), {.anchor = Top, .y = 22, .w = where.w - 240, .h = 84});
    return panel.gameObject();
}

engine::Button& MenuStyle::closeButton(GameObject& dialog, const std::string& name) const {
    engine::Button& close = hud.button(dialog, name, "X", HudStyle::kRed, 48.0f);
    close.cancel = true;  // Escape or a controller's B closes the topmost dialog
    HudStyle::at(close.gameObject(), {.anchor = TopRight, .x = 22, .y = 22, .w = 92, .h = 92});
    return close;
}

// The caller places the button. Icon and caption take 100 from the top and 46 from the bottom, so
// it needs a height of at least 146 to keep them apart.
engine::Button& MenuStyle::iconButton(GameObject& parent, const std::string& name, const std::string& icon,
                                      const std::string& caption, engine::Color color) const {
    engine::Button& button = hud.button(parent, name, "", color);
    HudStyle::at(hud.picture(button.gameObject(), "Icon", icon).gameObject(),
                 {.anchor = Top, .y = 16, .w = 84, .h = 84});
    HudStyle::at(HudStyle::label(button.gameObject(), "Caption", caption, 26).gameObject(),
                 {.anchor = Bottom, .y = 10, .w = 170, .h = 36});
    return button;
}

engine::Text& MenuStyle::coinBadge(GameObject& parent, const std::string& name, const Placement& where) const {
    engine::Image& back = hud.panel(parent, name, HudStyle::kPanel);
    HudStyle::at(back.gameObject(), where);
    HudStyle::at(hud.picture(back.gameObject(), "Coin", "iconCoin").gameObject(),
                 {.anchor = TopLeft, .x = 14, .y = 12, .w = 64, .h = 64});
    engine::Text& balance = HudStyle::label(back.gameObject(), "Balance", "0", 48, HudStyle::kGold, Align::Left);
    HudStyle::at(balance.gameObject(), {.anchor = TopLeft, .x = 92, .y = 4, .w = 200, .h = 80});
    return balance;
}
