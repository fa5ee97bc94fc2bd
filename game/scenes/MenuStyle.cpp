#include "game/scenes/MenuStyle.h"

#include "engine/core/GameObject.h"

using engine::GameObject;
using Align = engine::Text::HorizontalAlign;

GameObject& MenuStyle::screen(GameObject& parent, const std::string& name, engine::Color dim) const {
    GameObject& layer = engine::Widgets::empty(parent, name);
    engine::Widgets::fill(layer);
    hud.blocker(layer, dim);
    return layer;
}

GameObject& MenuStyle::dialog(GameObject& parent, const std::string& name, const std::string& title, float w,
                              float h) const {
    engine::Image& panel = hud.panel(parent, name, HudStyle::kPanelSolid);
    HudStyle::at(panel.gameObject(), HudStyle::kCentre, 0, 0, w, h);
    engine::Text& heading = HudStyle::label(panel.gameObject(), "Title", title, 60, HudStyle::kGold);
    heading.outlineWidth = 3.0f;
    heading.outlineColor = {0.3f, 0.1f, 0.04f, 1.0f};
    HudStyle::at(heading.gameObject(), HudStyle::kTop, 0, 22, w - 240, 84);
    return panel.gameObject();
}

engine::Button& MenuStyle::closeButton(GameObject& dialog, const std::string& name) const {
    engine::Button& close = hud.button(dialog, name, "X", HudStyle::kRed, 48.0f);
    close.cancel = true;  // Escape or a controller's B closes the topmost dialog
    HudStyle::at(close.gameObject(), HudStyle::kTopRight, 22, 22, 92, 92);
    return close;
}

engine::Button& MenuStyle::iconButton(GameObject& parent, const std::string& name, const std::string& icon,
                                      const std::string& caption, engine::Color color) const {
    engine::Button& button = hud.button(parent, name, "", color);
    HudStyle::at(hud.picture(button.gameObject(), "Icon", icon).gameObject(), HudStyle::kTop, 0, 16, 84, 84);
    HudStyle::at(HudStyle::label(button.gameObject(), "Caption", caption, 26).gameObject(), HudStyle::kBottom, 0, 10,
                 170, 36);
    return button;
}

engine::Text& MenuStyle::coinBadge(GameObject& parent, const std::string& name, glm::vec2 anchor, float x,
                                   float y) const {
    engine::Image& back = hud.panel(parent, name, HudStyle::kPanel);
    HudStyle::at(back.gameObject(), anchor, x, y, 300, 88);
    HudStyle::at(hud.picture(back.gameObject(), "Coin", "iconCoin").gameObject(), HudStyle::kTopLeft, 14, 12, 64, 64);
    engine::Text& balance = HudStyle::label(back.gameObject(), "Balance", "0", 48, HudStyle::kGold, Align::Left);
    HudStyle::at(balance.gameObject(), HudStyle::kTopLeft, 92, 4, 200, 80);
    return balance;
}
