/*
 * Builds the replay bar's widgets and keeps them up to date. build() makes one canvas that
 * survives scene loads and returns a struct of plain pointers into it; show() then writes the
 * playback state through those pointers and keeps none of its own. The pointers hold only while
 * the canvas lives, and show() needs a struct that build() has filled.
 */
#include "game/scenes/ReplayControls.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/scenes/HudStyle.h"

#include <fmt/format.h>

#include <cmath>

using enum Anchor;

namespace {

// Above the match's canvases and its pause screen, below the full-screen advertisement overlay.
constexpr int kSortOrder = 900;
// Also places the status line: the bar stands 20 above the bottom edge and ends at 170, and the
// line starts at 150 + 40 = 190.
constexpr float kBarHeight = 150.0f;
const engine::Color kSpeedOn = HudStyle::kBlue;
const engine::Color kSpeedOff{0.22f, 0.25f, 0.36f, 1.0f};

// Negative times count as zero and fractions are cut off, so 125.9 gives "2:05". Minutes are not
// carried into hours: 3725 gives "62:05".
std::string clock(double seconds) {
    const int s = static_cast<int>(std::floor(std::max(0.0, seconds)));
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

ReplayControls ReplayControls::build(engine::Engine& engine, const std::string& title,
                                     const std::vector<float>& lifeStarts) {
    HudStyle style(engine);
    ReplayControls c;
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "ReplayControls", kSortOrder);
    // Without this a scene load would destroy the canvas and leave the returned pointers dangling.
    engine.world().dontDestroyOnLoad(canvas);
    c.root = &canvas;

    // Below the top edge, where the timed match's clock is.
    engine::Image& tag = style.panel(canvas, "Title", HudStyle::kPanel);
    HudStyle::at(tag.gameObject(), {.anchor = Top, .y = 150, .w = 760, .h = 80});
    engine::Text& heading = HudStyle::label(tag.gameObject(), "Text", "REPLAY  \u00b7  " + title, 38, HudStyle::kGold);
    engine::Widgets::fill(heading.gameObject());

    // Beside the title: the top left corner is the match's own HUD.
    c.back = &style.button(canvas, "BackButton", "BACK", HudStyle::kBlue, 40);
    HudStyle::at(c.back->gameObject(), {.anchor = Top, .x = -520, .y = 142, .w = 220, .h = 96});

    engine::Image& bar = style.panel(canvas, "Bar", HudStyle::kPanelSolid);
    HudStyle::at(bar.gameObject(), {.anchor = Bottom, .y = 20, .w = 1860, .h = kBarHeight});
    engine::GameObject& b = bar.gameObject();

    c.pause = &style.button(b, "PauseButton", "PAUSE", HudStyle::kGreen, 40);
    HudStyle::at(c.pause->gameObject(), {.anchor = Left, .x = 30, .w = 200, .h = 100});
    // The label is looked up by its child name. If there is none, the pointer stays null and
    // show() skips it.
    c.pauseLabel = c.pause->gameObject().transform().find("Label")
                       ? c.pause->gameObject().transform().find("Label")->gameObject().getComponent<engine::Text>()
                       : nullptr;

    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        // One half needs its own text, since the cast to int would turn it into 0; the other
        // speeds are whole numbers.
        const std::string text = kSpeeds[i] == 0.5f ? "0.5\u00d7"
                                                    : fmt::format("{}\u00d7", static_cast<int>(kSpeeds[i]));
        c.speeds[i] = &style.button(b, fmt::format("Speed{}", i), text, kSpeedOff, 36);
        // The speeds start at 260, 390, 520 and 650, and the last ends at 765, short of the seek
        // bar at 800. A fifth speed would run into it.
        HudStyle::at(c.speeds[i]->gameObject(),
                     {.anchor = Left, .x = 260.0f + 130.0f * static_cast<float>(i), .w = 115, .h = 84});
    }

    engine::Widgets::Look track{
        style.sprite("panel"), nullptr, {0.16f, 0.18f, 0.28f, 1.0f}, engine::Color::white(), 30};
    c.seek = &engine::Widgets::slider(b, "SeekBar", track, HudStyle::kGold, style.sprite("joystickKnob"), 0.0f);
    c.seek->gameObject().getComponent<engine::Image>()->borderScale = 0.35f;
    if (auto* fill = c.seek->gameObject().transform().find("Fill Area/Fill")) {
        fill->gameObject().getComponent<engine::Image>()->borderScale = 0.3f;
    }
    // Keeps the slider's rectangle beside the slider itself. It spans 800 to 1530 in the bar, and
    // the time text starts at 1860 - 30 - 250 = 1580.
    c.seekArea = &HudStyle::at(c.seek->gameObject(), {.anchor = Left, .x = 800, .w = 730, .h = 40});
    // Entry 0 gets no mark, so a list that is empty or has one life draws none. A life starting at
    // 0.25 is marked a quarter of the way along.
    for (std::size_t i = 1; i < lifeStarts.size(); ++i) {
        engine::Image& mark = engine::Widgets::image(c.seek->gameObject(), fmt::format("Life{}", i + 1), nullptr,
                                                     HudStyle::kRed);
        // A mark lies over the slider and must not catch a press meant for seeking.
        mark.raycastTarget = false;
        engine::Widgets::place(mark.gameObject(), {lifeStarts[i], 0.5f}, {0, 0}, {8, 64});
    }

    c.time = &HudStyle::label(b, "Time", "0:00 / 0:00", 40, engine::Color::white());
    HudStyle::at(c.time->gameObject(), {.anchor = Right, .x = 30, .w = 250, .h = 60});
    c.status = &HudStyle::label(canvas, "Status", "", 34, HudStyle::kSoft);
    HudStyle::at(c.status->gameObject(), {.anchor = Bottom, .y = kBarHeight + 40, .w = 1400, .h = 50});
    return c;
}

void ReplayControls::show(bool paused, float speed, double seconds, double totalSeconds,
                          const std::string& statusText) const {
    if (pauseLabel) pauseLabel->text = paused ? "PLAY" : "PAUSE";
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        // The comparison is exact, so the caller has to pass a value taken from kSpeeds; with
        // another value no button lights up.
        if (auto* img = speeds[i]->gameObject().getComponent<engine::Image>())
            img->color = kSpeeds[i] == speed ? kSpeedOn : kSpeedOff;
    }
    // Set without notifying, so that playback moving the bar is not taken for a seek by the user.
    // A total of zero shows the start instead of dividing by it; 30 of 120 seconds gives 0.25.
    seek->setValueWithoutNotify(totalSeconds > 0.0 ? static_cast<float>(seconds / totalSeconds) : 0.0f);
    time->text = clock(seconds) + " / " + clock(totalSeconds);
    status->text = statusText;
}
