/*
 * Builds the loading screen on a canvas of its own and returns the two objects a loader works
 * with: the canvas to show and the slider's object to move. The canvas is switched off last, once
 * everything on it is built.
 */
#include "game/scenes/LoaderOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/HudStyle.h"

using enum Anchor;

LoaderOverlay::Parts LoaderOverlay::build(engine::Engine& engine) {
    HudStyle style(engine);
    // Order 30 puts it above the menu's black cover, which uses 29.
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "LoaderCanvas", 30);
    style.blocker(canvas, {0.03f, 0.04f, 0.09f, 0.97f});
    HudStyle::at(style.picture(canvas, "Logo", "logo").gameObject(), {.anchor = Centre, .y = -150, .w = 640, .h = 320});
    engine::Text& loading = HudStyle::label(canvas, "Loading", "LOADING", 44, HudStyle::kSoft);
    HudStyle::at(loading.gameObject(), {.anchor = Centre, .y = 70, .w = 600, .h = 60});
    engine::Slider& bar = engine::Widgets::slider(canvas, "ProgressBar",
                                                  {style.sprite("panel"), nullptr, {0.16f, 0.2f, 0.36f, 1.0f}},
                                                  HudStyle::kGold, nullptr, 0.0f);
    // The bar only displays progress, so the player must not be able to drag it.
    bar.setInteractable(false);
    bar.gameObject().getComponent<engine::Image>()->borderScale = 0.35f;
    // The fill is found by its path under the slider; without such a child its border scale is
    // left alone.
    if (auto* fill = bar.gameObject().transform().find("Fill Area/Fill")) {
        fill->gameObject().getComponent<engine::Image>()->borderScale = 0.3f;
    }
    HudStyle::at(bar.gameObject(), {.anchor = Centre, .y = 150, .w = 760, .h = 44});
    canvas.setActive(false);
    return {&canvas, &bar.gameObject()};
}
