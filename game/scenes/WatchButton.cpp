/*
 * Assembles a button from the style's parts, puts a ReplayButton on the same object and wires the
 * press to its watch method, so the caller gets back a component already given its desk and
 * caption.
 */
#include "game/scenes/WatchButton.h"

#include "engine/core/GameObject.h"
#include "game/scenes/HudStyle.h"

ReplayButton& WatchButton::build(const HudStyle& style, engine::GameObject& parent, const std::string& name,
                                 const std::string& text, float fontSize, const Placement& where, ReplayDesk* replays,
                                 ReplayButton::Watches watches) {
    // Four spaces before the text: the play sign's room.
    const std::string caption = "    " + text;
    engine::Button& button = style.button(parent, name, caption, kColor, fontSize);
    HudStyle::at(button.gameObject(), where);
    // The play sign takes the button's height less a margin, at its left end.
    const float size = where.h * 0.54f;
    // A placement 400 wide and 100 high gives a sign 54 units square with an x offset of 32.
    HudStyle::at(style.picture(button.gameObject(), "Play", "iconPlay").gameObject(),
                 {.anchor = Anchor::Left, .x = where.w * 0.08f, .w = size, .h = size});
    auto& watcher = button.gameObject().addComponent<ReplayButton>();
    watcher.desk = replays;
    watcher.watches = watches;
    watcher.watchText = caption;
    if (engine::Transform* label = button.gameObject().transform().find("Label")) {
        // Found by child name: without a child called "Label" the caption link stays unset.
        watcher.caption = engine::Ref<engine::Text>::to(label->gameObject().getComponent<engine::Text>());
    }
    HudStyle::wire(button, watcher, &ReplayButton::watch);
    return watcher;
}
