/*
 * Builds the screens shown when a match ends and hands their parts to the match manager, which
 * fills in the texts and switches the canvases on later. build() makes the results canvas and
 * calls respawnOffer() to put the offer inside it, while timeUpBanner() makes a canvas of its own
 * and needs neither of them. Buttons call straight into the manager's methods, and the labels the
 * manager has to write are stored in its fields as references. The screen, the offer and the
 * banner are each switched off once built.
 */
#include "game/scenes/GameOverScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/timerAnimationManager.h"
#include "game/match/turnSelfOff.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/WatchButton.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Widgets;
using Align = engine::Text::HorizontalAlign;
using enum Anchor;

// One "CAPTION ... value" line of the results; returns the value's label.
engine::Text& resultRow(GameObject& panel, const HudStyle& style, const std::string& caption, float y,
                        const char* icon = nullptr) {
    // The band is the parent of the whole row, 600 wide and 70 high, so the offsets below are
    // measured inside it. Its name comes from the caption: "RANK" gives "RANKRow". As a mere
    // backdrop it takes no pointer hits.
    engine::Image& band = Widgets::image(panel, caption + "Row", style.sprite("white"), {1, 1, 1, 0.05f});
    band.raycastTarget = false;
    HudStyle::at(band.gameObject(), {.anchor = Top, .y = y, .w = 600, .h = 70});
    GameObject& b = band.gameObject();
    // The caption and the value share the band without meeting: 28..308, and from 312 to the icon or the edge.
    HudStyle::at(HudStyle::label(b, "Caption", caption, 32, HudStyle::kSoft, Align::Left).gameObject(),
                 {.anchor = TopLeft, .x = 28, .w = 280, .h = 70});
    engine::Text& value = HudStyle::label(b, "Value", "0", 44, Color::white(), Align::Right);
    // Offsets here count from the right edge. With an icon the value spans 600 - 88 - 200 = 312 to
    // 512; without one it spans 600 - 28 - 260 = 312 to 572.
    HudStyle::at(value.gameObject(),
                 {.anchor = TopRight, .x = icon ? 88.0f : 28.0f, .w = icon ? 200.0f : 260.0f, .h = 70});
    if (icon) {
        // The icon takes 524..576, which leaves 12 between it and the value, and (70 - 52) / 2 = 9
        // centres it in the height of the band.
        HudStyle::at(style.picture(b, "Icon", icon).gameObject(),
                     {.anchor = TopRight, .x = 24, .y = 9, .w = 52, .h = 52});
    }
    // build() reaches the band and the caption through this label's parent, so the value must stay
    // a direct child of the band.
    return value;
}

}  // namespace

// Canvas order 10 puts this screen above the TIME'S UP banner, which uses 5. The manager has to
// exist already, because its fields are filled and its methods wired while the widgets are made.
GameObject& GameOverScreen::build(engine::Engine& engine, PhotonGameManager& manager, ReplayDesk* replays) {
    HudStyle style(engine);
    GameObject& screen = Widgets::canvas(engine, "GameOverCanvas", 10);
    style.blocker(screen);

    engine::Image& panel = style.panel(screen, "Results", HudStyle::kPanelSolid);
    HudStyle::at(panel.gameObject(), {.anchor = Top, .y = 70, .w = 680, .h = 520});
    GameObject& p = panel.gameObject();
    engine::Text& title = HudStyle::label(p, "Title", "GAME OVER", 76, HudStyle::kGold);
    title.outlineWidth = 4.0f;
    title.outlineColor = {0.35f, 0.1f, 0.04f, 1.0f};
    HudStyle::at(title.gameObject(), {.anchor = Top, .y = 24, .w = 640, .h = 96});
    // The score is the final length, as the HUD, the profile and the leaderboard count it.
    manager.currentScore = engine::Ref<engine::Text>::to(resultRow(p, style, "FINAL LENGTH", 138));
    // What leaving pays: the coins picked up in this life.
    engine::Text& coins = resultRow(p, style, "COINS PICKED UP", 226, "iconCoin");
    manager.currentCoins = engine::Ref<engine::Text>::to(coins);
    // resultRow() returns the value alone, so the caption is looked up by name beside it. If the
    // child "Caption" were renamed there, this test would fail quietly and currentCoinsCaption
    // would stay unset.
    if (engine::Transform* caption = coins.gameObject().transform().parent()->find("Caption")) {
        manager.currentCoinsCaption = engine::Ref<engine::Text>::to(caption->gameObject().getComponent<engine::Text>());
    }
    // Rows start 88 apart (138, 226, 314, 402), which leaves 18 between bands of 70. The last one
    // ends at 472, inside the panel's 520; a fifth row at 490 would run out of it.
    manager.TotalCoins = engine::Ref<engine::Text>::to(resultRow(p, style, "BALANCE", 314, "iconCoin"));
    engine::Text& rank = resultRow(p, style, "RANK", 402, "iconTrophy");
    manager.currentRank = engine::Ref<engine::Text>::to(rank);
    // "8" and, smaller beside it, "of 36": the place among the snakes of the arena at the death.
    GameObject& rankBand = rank.gameObject().transform().parent()->gameObject();
    // This overrides the place resultRow() gave the value: the number now spans 308..392 and
    // "RankOf" 400..512, so both fit in front of the icon at 524.
    HudStyle::at(rank.gameObject(),
                 {.anchor = TopRight, .x = 208, .w = 84, .h = 70});  // clear of the caption (up to 308)
    engine::Text& among = HudStyle::label(rankBand, "RankOf", "", 30, HudStyle::kSoft, Align::Left);
    HudStyle::at(among.gameObject(), {.anchor = TopRight, .x = 88, .y = 6, .w = 112, .h = 64});
    manager.currentRankTotal = engine::Ref<engine::Text>::to(among);

    // The offer becomes a child of this screen, so it can be seen only while the screen itself is
    // active.
    respawnOffer(screen, engine, manager);

    engine::Button& leave = style.button(screen, GameOverScreen::kLeaveButton, "MAIN MENU", HudStyle::kBlue, 44.0f);
    HudStyle::at(leave.gameObject(), {.anchor = Bottom, .x = -460, .y = 60, .w = 420, .h = 116});
    // OnGameOverPlayButton is the handler behind MAIN MENU, in spite of its name; PLAY AGAIN goes
    // to playAgain below.
    HudStyle::wire(leave, manager, &PhotonGameManager::OnGameOverPlayButton);
    // Between the two ways on: what was played of this match, watched while the match waits here.
    WatchButton::build(style, screen, kWatchButton, "WATCH", 44.0f, {.anchor = Bottom, .y = 60, .w = 400, .h = 116},
                       replays, ReplayButton::Watches::ThisMatch);
    engine::Button& again = style.button(screen, kPlayAgainButton, "PLAY AGAIN", HudStyle::kGreen, 44.0f);
    // The three buttons share one line, measured from the centre: -670..-250, -200..200 and
    // 250..670, with gaps of 50. Widening one means moving its neighbours.
    HudStyle::at(again.gameObject(), {.anchor = Bottom, .x = 460, .y = 60, .w = 420, .h = 116});
    HudStyle::wire(again, manager, &PhotonGameManager::playAgain);

    manager.gameOverCanvas = screen.ref();
    screen.setActive(false);
    return screen;
}

// Both texts are reached through the manager: it gets the whole canvas to switch on and off, and
// the length label, which stays empty until it is written.
GameObject& GameOverScreen::timeUpBanner(engine::Engine& engine, PhotonGameManager& manager) {
    HudStyle style(engine);
    // Its own canvas, between the HUD and the game over: it stays up while the game over hides the HUD.
    GameObject& layer = Widgets::canvas(engine, "TimeUpCanvas", 5);
    engine::Image& band = style.panel(layer, "TimeUpBanner", HudStyle::kPanelSolid);
    HudStyle::at(band.gameObject(), {.anchor = Centre, .w = 900, .h = 260});
    GameObject& b = band.gameObject();
    engine::Text& title = HudStyle::label(b, "Title", "TIME'S UP", 96, HudStyle::kGold);
    title.outlineWidth = 4.0f;
    title.outlineColor = {0.35f, 0.1f, 0.04f, 1.0f};
    HudStyle::at(title.gameObject(), {.anchor = Top, .y = 26, .w = 860, .h = 120});
    engine::Text& length = HudStyle::label(b, "FinalLength", "", 48, Color::white());
    HudStyle::at(length.gameObject(), {.anchor = Top, .y = 160, .w = 860, .h = 70});
    manager.timeUpBanner = layer.ref();
    manager.timeUpLength = engine::Ref<engine::Text>::to(length);
    layer.setActive(false);
    return layer;
}

// Adds the offer under the results, which end at 70 + 520 = 590; the offer begins at 610. It is
// switched off separately from the screen, so showing the game over does not by itself show the
// offer.
void GameOverScreen::respawnOffer(GameObject& screen, engine::Engine& engine, PhotonGameManager& manager) {
    HudStyle style(engine);
    engine::Image& panel = style.panel(screen, "RespawnOffer", {0.12f, 0.09f, 0.2f, 0.97f});
    HudStyle::at(panel.gameObject(), {.anchor = Top, .y = 610, .w = 820, .h = 250});
    GameObject& offer = panel.gameObject();
    HudStyle::at(HudStyle::label(offer, "Question", "CONTINUE WITH YOUR SCORE?", 36, Color::white()).gameObject(),
                 {.anchor = Top, .x = 90, .y = 16, .w = 600, .h = 46});
    // What a respawn keeps, filled in at the game over.
    engine::Text& keeps = HudStyle::label(offer, "RespawnKeeps", "", 24, HudStyle::kSoft);
    HudStyle::at(keeps.gameObject(), {.anchor = Top, .x = 90, .y = 64, .w = 600, .h = 30});
    manager.respawnKeeps = engine::Ref<engine::Text>::to(keeps);

    // The countdown: a ring that empties over the offer's time around the number of seconds left.
    GameObject& clock = Widgets::empty(offer, "Countdown");
    HudStyle::at(clock, {.anchor = TopLeft, .x = 34, .y = 40, .w = 170, .h = 170});
    // Later children are drawn over earlier ones, so the order is the dark disc, then the ring,
    // then the number. All three fill the clock's 170 by 170 square.
    engine::Image& back = style.picture(clock, "Back", "circle", {0.04f, 0.05f, 0.12f, 0.9f});
    Widgets::fill(back.gameObject());
    engine::Image& ring = style.picture(clock, "TimeLeft", "ring", HudStyle::kOrange);
    // The radial type makes fillAmount cut the ring by angle; the animation below drives that
    // value.
    ring.type = engine::Image::Type::Radial;
    Widgets::fill(ring.gameObject());
    // The starting text matches kOfferSeconds and is written by hand, so change the two together.
    engine::Text& number = HudStyle::label(clock, "TimerGameOver", "5", 84, Color::white());
    number.outlineWidth = 3.0f;
    Widgets::fill(number.gameObject());

    // The leading spaces push the text clear of the coin picture, which covers 26..86 of the
    // button. The amount is plain text and does not follow a price changed elsewhere.
    engine::Button& coins = style.button(offer, GameOverScreen::kRespawnCoinsButton, "  100", HudStyle::kOrange, 48.0f);
    HudStyle::at(coins.gameObject(), {.anchor = TopLeft, .x = 240, .y = 96, .w = 260, .h = 118});
    engine::Image& coin = style.picture(coins.gameObject(), "Coin", "iconCoin");
    HudStyle::at(coin.gameObject(), {.anchor = TopLeft, .x = 26, .y = 26, .w = 60, .h = 60});
    HudStyle::wire(coins, manager, &PhotonGameManager::respawnPlayer);

    engine::Button& ad = style.button(offer, GameOverScreen::kRespawnAdButton, "  FREE", HudStyle::kGreen, 48.0f);
    HudStyle::at(ad.gameObject(), {.anchor = TopLeft, .x = 524, .y = 96, .w = 260, .h = 118});
    engine::Image& play = style.picture(ad.gameObject(), "Play", "iconPlay");
    HudStyle::at(play.gameObject(), {.anchor = TopLeft, .x = 24, .y = 28, .w = 58, .h = 58});
    HudStyle::wire(ad, manager, &PhotonGameManager::watchAd);
    HudStyle::at(HudStyle::label(offer, "AdHint", "watch an ad", 22, HudStyle::kSoft).gameObject(),
                 {.anchor = TopLeft, .x = 524, .y = 216, .w = 260, .h = 28});

    // The animation lasts 1 second at speed 1, stretched to the offer's time by the countdown.
    auto& animator = offer.addComponent<engine::Animator>();
    // The fill goes from 1 (full) to 0 (empty) over the state's one second. For an offer of 5
    // seconds the playing speed therefore has to be 1 / 5 = 0.2. The ring and the animator both
    // live under the offer, so the animated member goes away together with its animator.
    animator.addState("Countdown", 1.0f)
        .animate(engine::FloatProperty::member(ring, &engine::Image::fillAmount), 1.0f, 0.0f);
    auto& countdown = offer.addComponent<timerAnimationManager>();
    countdown.timerAnimator = engine::Ref<engine::Animator>::to(animator);
    countdown.loadingTime = kOfferSeconds;
    countdown.timerGameOver = engine::Ref<engine::Text>::to(number);
    countdown.isBoosterTimer = false;
    offer.addComponent<turnSelfOff>();

    // The manager gets the offer's own object, not the screen, so that it can show or withdraw the
    // offer while the results stay up.
    manager.timerGameOverPanel = offer.ref();
    offer.setActive(false);
}
