/*
 * Builds the pause screen once and hands it back switched off, so whoever holds the returned
 * canvas decides when it shows. The blocker goes in before the panel, so the panel and its buttons
 * lie over it. Each button is wired straight to a method of the MatchPause passed in; no state is
 * kept here.
 */
#include "game/scenes/PauseOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/MatchPause.h"
#include "game/scenes/HudStyle.h"

using enum Anchor;

engine::GameObject& PauseOverlay::build(engine::Engine& engine, MatchPause& pause) {
    HudStyle style(engine);
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "PauseCanvas", 20);
    style.blocker(canvas);
    engine::Image& panel = style.panel(canvas, "PausePanel", HudStyle::kPanelSolid);
    HudStyle::at(panel.gameObject(), {.anchor = Centre, .w = 620, .h = 520});
    engine::GameObject& p = panel.gameObject();
    engine::Text& title = HudStyle::label(p, "Title", "PAUSED", 80, HudStyle::kGold);
    title.outlineWidth = 4.0f;
    title.outlineColor = {0.35f, 0.1f, 0.04f, 1.0f};
    HudStyle::at(title.gameObject(), {.anchor = Top, .y = 36, .w = 560, .h = 100});
    HudStyle::at(HudStyle::label(p, "Hint", "Esc, P or Start to resume", 26, HudStyle::kSoft).gameObject(),
                 {.anchor = Top, .y = 138, .w = 560, .h = 40});

    engine::Button& resume = style.button(p, "ResumeButton", "RESUME", HudStyle::kGreen, 46.0f);
    HudStyle::at(resume.gameObject(), {.anchor = Top, .y = 200, .w = 420, .h = 116});
    HudStyle::wire(resume, pause, &MatchPause::resume);
    engine::Button& leave = style.button(p, "LeaveMatchButton", "LEAVE MATCH", HudStyle::kRed, 40.0f);
    // The resume button ends at 200 + 116 = 316, so 340 leaves a gap of 24.
    HudStyle::at(leave.gameObject(), {.anchor = Top, .y = 340, .w = 420, .h = 116});
    HudStyle::wire(leave, pause, &MatchPause::leave);
    // Hidden last, when the whole tree stands.
    canvas.setActive(false);
    return canvas;
}
