#include "game/scenes/PauseOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/MatchPause.h"
#include "game/scenes/HudStyle.h"

engine::GameObject& PauseOverlay::build(engine::Engine& engine, MatchPause& pause) {
    HudStyle style(engine);
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "PauseCanvas", 20);
    style.blocker(canvas);
    engine::Image& panel = style.panel(canvas, "PausePanel", HudStyle::kPanelSolid);
    HudStyle::at(panel.gameObject(), {0.5f, 0.5f}, 0, 0, 620, 520);
    engine::GameObject& p = panel.gameObject();
    engine::Text& title = HudStyle::label(p, "Title", "PAUSED", 80, HudStyle::kGold);
    title.outlineWidth = 4.0f;
    title.outlineColor = {0.35f, 0.1f, 0.04f, 1.0f};
    HudStyle::at(title.gameObject(), {0.5f, 1.0f}, 0, 36, 560, 100);
    HudStyle::at(HudStyle::label(p, "Hint", "Esc, P or Start to resume", 26, HudStyle::kSoft).gameObject(),
                 {0.5f, 1.0f}, 0, 138, 560, 40);

    engine::Button& resume = style.button(p, "ResumeButton", "RESUME", HudStyle::kGreen, 46.0f);
    HudStyle::at(resume.gameObject(), {0.5f, 1.0f}, 0, 200, 420, 116);
    HudStyle::wire(resume, pause, &MatchPause::resume);
    engine::Button& leave = style.button(p, "LeaveMatchButton", "LEAVE MATCH", HudStyle::kRed, 40.0f);
    HudStyle::at(leave.gameObject(), {0.5f, 1.0f}, 0, 340, 420, 116);
    HudStyle::wire(leave, pause, &MatchPause::leave);
    canvas.setActive(false);
    return canvas;
}
