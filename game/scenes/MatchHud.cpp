/*
 * Builds the in-game HUD on one canvas and hands the pieces that change during a match to the
 * components that drive them. build() lays the parts down from back to front, from the edge glow
 * to the pause button, and its helpers create widgets, place them and store references to them.
 * The PhotonGameManager receives the canvas, the score, coin and clock texts, the booster panels
 * and both control layouts; the ranking table, the minimap and the sprint hint run on components
 * of their own. Parts not wanted at the start are built complete and then switched off.
 */
#include "game/scenes/MatchHud.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/JoystickWidget.h"
#include "engine/input/SprintButtonWidget.h"
#include "engine/ui/Canvas.h"
#include "game/arena/SkinsManager.h"
#include "game/art/SkinPalette.h"
#include "game/match/DisplayTimer.h"
#include "game/match/EdgeWarning.h"
#include "game/match/HighScoreTable.h"
#include "game/match/MatchPause.h"
#include "game/match/Minimap.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/ScreenPin.h"
#include "game/match/SprintHint.h"
#include "game/match/TouchInputManager.h"
#include "game/match/timerAnimationManager.h"
#include "game/scenes/HudStyle.h"

namespace {

using engine::GameObject;
using engine::Widgets;
using Align = engine::Text::HorizontalAlign;
using enum Anchor;

// The opacity comes from the argument, not from the Paint.
engine::Color engineColor(const ::Paint& c, float alpha = 1.0f) { return {c.r, c.g, c.b, alpha}; }

// The colour that stands for the player's chosen skin.
engine::Color playerSkinColor(engine::Engine& engine) {
    // The skin index is read from the preferences at the moment of the call, so a colour taken
    // from here does not follow a later change of skin.
    return engineColor(SkinPalette::primary(SkinsManager::playerSkinIndex(engine.preferences(), false)));
}

}  // namespace

// The array is made on the first call and lives until the program ends, so callers may keep the
// reference.
const std::array<std::string, 20>& MatchHud::rivalNames() {
    // The size is fixed at 20. A shorter list would still compile and leave empty names at the
    // end, which the ranking table would then receive.
    static const std::array<std::string, 20> names{"Noodle", "Zigzag",   "Viper99", "Slinky",  "MambaJo",
                                                   "Coily",  "Fangs",    "Wiggles", "Hisskid", "Scales",
                                                   "Ribbon", "Sidewind", "Boa",     "Pebble",  "Lasso",
                                                   "Twisty", "Nyx",      "Kobra",   "Slider",  "Mochi"};
    return names;
}

// Both the manager and the pause component have to exist before this runs, as the HUD stores
// references in the first and wires a button to the second.
GameObject& MatchHud::build(engine::Engine& engine, PhotonGameManager& manager, MatchPause& pause) {
    HudStyle style(engine);
    GameObject& canvas = Widgets::canvas(engine, "InGameCanvas", 0);
    manager.InGameCanvas = canvas.ref();

    // The edge glow lies under everything else of the HUD.
    engine::Image& glow = Widgets::image(canvas, "EdgeGlow", style.sprite("vignette"), {1.0f, 0.16f, 0.3f, 0.0f});
    // The glow spans the whole canvas, so it must not take presses. Its colour starts with alpha
    // 0, which keeps it invisible until something raises that value.
    glow.raycastTarget = false;
    Widgets::fill(glow.gameObject());
    glow.gameObject().addComponent<EdgeWarning>();

    // The controls come straight after the glow, so the panels and the pause button lie above the
    // large touch area.
    controls(canvas, style, manager);
    scorePanel(canvas, style, manager);
    clock(canvas, style, manager);
    ranking(engine, canvas, style);
    minimap(canvas, style);
    boosters(canvas, style, manager);

    engine::Button& pauseButton = style.button(canvas, "PauseButton", "II", HudStyle::kBlue, 40.0f);
    HudStyle::at(pauseButton.gameObject(), {.anchor = TopLeft, .x = 24, .y = 24, .w = 92, .h = 92});
    HudStyle::wire(pauseButton, pause, &MatchPause::pause);
    // In a match the arrow keys steer: they never take the focus to the HUD's buttons (the pause screen's own
    // buttons are reached by them once it is open).
    pauseButton.navigable = false;
    return canvas;
}

void MatchHud::scorePanel(GameObject& canvas, const HudStyle& style, PhotonGameManager& manager) {
    // Starts at x = 132 to clear the pause button, which covers 24 to 116, and ends at y = 24 +
    // 130 = 154, above the booster row at 176.
    engine::Image& panel = style.panel(canvas, "ScorePanel");
    HudStyle::at(panel.gameObject(), {.anchor = TopLeft, .x = 132, .y = 24, .w = 380, .h = 130});
    GameObject& p = panel.gameObject();
    HudStyle::at(HudStyle::label(p, "LengthCaption", "LENGTH", 24, HudStyle::kSoft, Align::Left).gameObject(),
                 {.anchor = TopLeft, .x = 24, .y = 12, .w = 200, .h = 30});
    // The "300" shows only until the text is first changed through the reference stored below.
    engine::Text& length = HudStyle::label(p, "LengthText", "300", 60, HudStyle::kGold, Align::Left);
    length.outlineWidth = 3.0f;
    length.outlineColor = {0.3f, 0.12f, 0.02f, 1.0f};
    HudStyle::at(length.gameObject(), {.anchor = TopLeft, .x = 22, .y = 42, .w = 230, .h = 72});
    manager.InGameLenghtText = engine::Ref<engine::Text>::to(length);

    engine::Image& coin = style.picture(p, "CoinIcon", "iconCoin");
    // Offsets are counted from the right edge: the icon covers 88 to 144 and the number 24 to 86,
    // so the number sits to the right of its icon with 2 units between them.
    HudStyle::at(coin.gameObject(), {.anchor = TopRight, .x = 88, .y = 44, .w = 56, .h = 56});
    engine::Text& coins = HudStyle::label(p, "CoinsText", "0", 44, engine::Color::white(), Align::Left);
    HudStyle::at(coins.gameObject(), {.anchor = TopRight, .x = 24, .y = 48, .w = 62, .h = 52});
    manager.coinsCount = engine::Ref<engine::Text>::to(coins);
}

void MatchHud::clock(GameObject& canvas, const HudStyle& style, PhotonGameManager& manager) {
    engine::Image& panel = style.panel(canvas, "GameTime");
    HudStyle::at(panel.gameObject(), {.anchor = Top, .y = 24, .w = 330, .h = 96});
    GameObject& p = panel.gameObject();
    HudStyle::at(style.picture(p, "ClockIcon", "iconClock").gameObject(),
                 {.anchor = TopLeft, .x = 18, .y = 14, .w = 68, .h = 68});
    engine::Text& time = HudStyle::label(p, "GameTimer", "4:00:00", 52, engine::Color::white(), Align::Left);
    time.outlineWidth = 2.0f;
    HudStyle::at(time.gameObject(), {.anchor = TopLeft, .x = 100, .y = 14, .w = 220, .h = 68});
    // The timer component sits on the panel and not on the text. The manager gets that panel as
    // gameTimeObj, so switching it off takes the icon, the text and the timer with it.
    auto& timer = p.addComponent<DisplayTimer>();
    timer.timer = engine::Ref<engine::Text>::to(time);
    manager.gameTimeObj = p.ref();
    // The same text is now held by both the DisplayTimer and the manager; replacing it means
    // updating both references.
    manager.gameTimer = engine::Ref<engine::Text>::to(time);
}

void MatchHud::ranking(engine::Engine& engine, GameObject& canvas, const HudStyle& style) {
    engine::Image& panel = style.panel(canvas, "Ranking");
    // Room for the six rows and, below a gap, the player's own row.
    HudStyle::at(panel.gameObject(), {.anchor = TopRight, .x = 24, .y = 24, .w = 392, .h = 396});
    GameObject& p = panel.gameObject();
    engine::Text& title = HudStyle::label(p, "RankingTitle", "TOP PLAYERS", 30, HudStyle::kGold);
    HudStyle::at(title.gameObject(), {.anchor = Top, .y = 12, .w = 360, .h = 40});

    // The table is built entirely from the row template below its container (names found by the table).
    GameObject& table = Widgets::empty(p, "HighScoreTable");
    Widgets::fill(table);
    GameObject& container = Widgets::empty(table, "highScoreEntryContainer");
    HudStyle::at(container, {.anchor = Top, .y = 62, .w = 260, .h = 30});
    // Rows are 30 layout units apart in the container's own units; drawn 1.4 times larger.
    container.transform().setLocalScale({1.4f, 1.4f, 1.0f});
    // The container's scale applies to the row as well: 256 units become 358.4, which fits the
    // panel's width of 392, and the step of 30 becomes 42, so six rows take 252 of its 396 units
    // of height.
    engine::Image& row = Widgets::image(container, "highScoreEntryTemplate", style.sprite("white"), {1, 1, 1, 0.06f});
    row.raycastTarget = false;
    engine::RectTransform& rowRect = HudStyle::at(row.gameObject(), {.anchor = Top, .w = 256, .h = 27});
    // Pins the row by the middle of its top edge, so a row's position says where it begins and its
    // height extends downward.
    rowRect.pivot = {0.5f, 1.0f};
    GameObject& r = row.gameObject();
    HudStyle::at(HudStyle::label(r, "posText", "1ST", 17, HudStyle::kGold, Align::Left).gameObject(),
                 {.anchor = TopLeft, .x = 8, .w = 50, .h = 27});
    // The three columns share the row's 256 units: place 8 to 58, name 68 to 166, score 168 to
    // 248. Widening one means narrowing another, because labels do not wrap and would run into
    // their neighbour.
    HudStyle::at(HudStyle::label(r, "nameText", "", 17, HudStyle::kSoft, Align::Left).gameObject(),
                 {.anchor = TopLeft, .x = 68, .w = 98, .h = 27});
    HudStyle::at(HudStyle::label(r, "scoreText", "", 17, engine::Color::white(), Align::Right).gameObject(),
                 {.anchor = TopRight, .x = 8, .w = 80, .h = 27});

    auto& scores = table.addComponent<HighScoreTable>();
    // Copies the names, so the table may reorder or change its list without touching the shared
    // array.
    scores.namesRanking.assign(rivalNames().begin(), rivalNames().end());
    // Set once while the HUD is built; the table's highlight colour is not linked to the
    // preferences after that.
    scores.playerColor = playerSkinColor(engine);
}

void MatchHud::minimap(GameObject& canvas, const HudStyle& style) {
    engine::Image& disc = style.picture(canvas, "Minimap", "circle", {0.06f, 0.1f, 0.24f, 0.7f});
    // The disc's centre lies 110 + 110 = 220 units from the right edge, the same as the ranking
    // panel's at 24 + 196, and its top at 438 clears that panel's lower end at 420. Resizing the
    // ranking panel means moving the disc too.
    HudStyle::at(disc.gameObject(), {.anchor = TopRight, .x = 110, .y = 438, .w = 220, .h = 220});
    engine::Image& rim = style.picture(disc.gameObject(), "Rim", "ring", {0.75f, 0.85f, 1.0f, 0.4f});
    Widgets::fill(rim.gameObject(), -2.0f);
    auto& map = disc.gameObject().addComponent<Minimap>();
    map.dotSprite = style.sprite("circle");
    // Colours are appended in skin order, so an entry's position in skinColors is its skin index.
    for (int skin = 0; skin < SkinPalette::count; ++skin)
        map.skinColors.push_back(engineColor(SkinPalette::primary(skin)));
}

// Makes one booster's panel, complete with its countdown, and returns it active; the caller
// decides whether it starts hidden. `seconds` must be above zero, because the countdown's speed is
// derived by dividing by it.
engine::GameObject& MatchHud::boosterPanel(GameObject& parent, const HudStyle& style, const std::string& name,
                                           const std::string& icon, const std::string& caption, float seconds,
                                           float x) {
    GameObject& panel = Widgets::empty(parent, name);
    HudStyle::at(panel, {.anchor = TopLeft, .x = x, .w = 120, .h = 150});
    engine::Image& back = style.picture(panel, "Back", "circle", {0.05f, 0.07f, 0.16f, 0.8f});
    HudStyle::at(back.gameObject(), {.anchor = Top, .w = 120, .h = 120});
    // The ring empties as the booster's time runs out.
    engine::Image& ring = style.picture(panel, "TimeLeft", "ring", HudStyle::kGold);
    // The radial type makes fillAmount cut the ring by angle, and that is the value the animation
    // below drives from 1 to 0.
    ring.type = engine::Image::Type::Radial;
    HudStyle::at(ring.gameObject(), {.anchor = Top, .w = 120, .h = 120});
    HudStyle::at(style.picture(panel, "Icon", icon).gameObject(), {.anchor = Top, .y = 20, .w = 80, .h = 80});
    HudStyle::at(HudStyle::label(panel, "Caption", caption, 20, HudStyle::kSoft).gameObject(),
                 {.anchor = Top, .y = 122, .w = 140, .h = 28});

    // The animation lasts 1 second at speed 1; the countdown's "speed" of 1 / seconds stretches it over the
    // booster's time, and its end hides the panel.
    auto& animator = panel.addComponent<engine::Animator>();
    // Added before the state is declared, because the state's closing event needs the component it
    // calls.
    auto& countdown = panel.addComponent<timerAnimationManager>();
    animator.addState("Countdown", 1.0f)
        .animate(engine::FloatProperty::member(ring, &engine::Image::fillAmount), 1.0f, 0.0f)
        .addEvent(1.0f, countdown, &timerAnimationManager::turnOffPanel);
    countdown.timerAnimator = engine::Ref<engine::Animator>::to(animator);
    // With 8 seconds, for example, the speed is 1 / 8 = 0.125, and the event placed at 1.0 comes
    // after 8 seconds.
    countdown.loadingTime = seconds;
    countdown.isBoosterTimer = true;
    countdown.panel = engine::Ref<GameObject>::to(panel);
    return panel;
}

void MatchHud::boosters(GameObject& canvas, const HudStyle& style, PhotonGameManager& manager) {
    GameObject& row = Widgets::empty(canvas, "BoosterPanels");
    // Panels 120 wide at steps of 136 leave gaps of 16; the last one ends at 272 + 120 = 392,
    // inside the row's 420.
    HudStyle::at(row, {.anchor = TopLeft, .x = 24, .y = 176, .w = 420, .h = 150});
    GameObject& defence = boosterPanel(row, style, "DefenderBoosterUI", "iconShield", "SHIELD", kDefenceSeconds, 0);
    GameObject& magnet = boosterPanel(row, style, "MagnetBoosterUI", "iconMagnet", "MAGNET", kMagnetSeconds, 136);
    GameObject& zoom = boosterPanel(row, style, "TimerBoosterUI", "boosterZoomOut", "ZOOM", kZoomOutSeconds, 272);
    // Every life starts with eight seconds of protection: its panel is on from the start.
    magnet.setActive(false);
    zoom.setActive(false);
    // The hidden panels are handed over too, so that they can be switched on later. The zoom panel
    // goes by the name of timer booster, both here and as an object.
    manager.defenderBoosterUI = defence.ref();
    manager.magnetBoosterUI = magnet.ref();
    manager.timerBoosterUI = zoom.ref();
}

// One function builds both hands' layouts as mirror images: the joystick goes to the lower corner
// on the side of the chosen hand and the sprint button to the opposite one. Each layout has its
// own joystick and touch component, so switching hands only means switching objects.
engine::GameObject& MatchHud::controlLayout(GameObject& canvas, const HudStyle& style, const std::string& name,
                                            bool leftHand) {
    GameObject& layout = Widgets::empty(canvas, name);
    Widgets::fill(layout);
    // The joystick's half of the lower screen is the control area; touches elsewhere never move it.
    GameObject& area = Widgets::empty(layout, "ControlArea");
    auto& areaRect = *area.getComponent<engine::RectTransform>();
    areaRect.anchorMin = {leftHand ? 0.0f : 0.5f, 0.0f};
    areaRect.anchorMax = {leftHand ? 0.5f : 1.0f, 0.62f};
    // With no extra size the area is exactly what its anchors span: half the width and 62% of the
    // height, or 960 by 669.6 units on a 1920×1080 canvas.
    areaRect.sizeDelta = {0.0f, 0.0f};
    auto& touch = area.addComponent<TouchInputManager>();

    GameObject& stick = Widgets::empty(area, "Joystick");
    HudStyle::at(stick, {.anchor = leftHand ? BottomLeft : BottomRight, .x = 80, .y = 80, .w = 280, .h = 280});
    // A radius of 110 makes a circle 220 across, which leaves 30 units free on each side of the
    // 280 box.
    stick.addComponent<engine::JoystickWidget>().radius = 110.0f;
    stick.addComponent<ScreenPin>();
    touch.joystick = stick.ref();

    GameObject& sprint = Widgets::empty(layout, "SprintButton");
    // The button is a child of the layout and not of the control area, since it sits in the other
    // half of the screen, outside the joystick's area.
    HudStyle::at(sprint, {.anchor = leftHand ? BottomRight : BottomLeft, .x = 110, .y = 110, .w = 190, .h = 190});
    sprint.addComponent<engine::SprintButtonWidget>().radius = 90.0f;
    sprint.addComponent<ScreenPin>();
    sprintHint(sprint, style);
    return layout;
}

void MatchHud::sprintHint(GameObject& sprint, const HudStyle& style) {
    // Where the sprint button sits, also with the keys, the mouse or a controller: a badge greyed while a newborn
    // snake cannot sprint, with its caption above it.
    GameObject& hint = Widgets::empty(sprint, "SprintHint");
    // Filling the button makes the hint follow its position and visibility, so both layouts get a
    // matching badge without further placing.
    Widgets::fill(hint);
    engine::Image& disc = style.picture(hint, "Disc", "circle");
    HudStyle::at(disc.gameObject(), {.anchor = Centre, .w = 150, .h = 150});
    engine::Image& icon = style.picture(hint, "Icon", "boosterSpeed");
    HudStyle::at(icon.gameObject(), {.anchor = Centre, .w = 118, .h = 118});
    engine::Text& caption = HudStyle::label(hint, "Caption", SprintHint::kLockedText, 26, HudStyle::kSoft);
    caption.outlineWidth = 2.0f;
    caption.outlineColor = {0.02f, 0.03f, 0.08f, 0.9f};
    // Under a top anchor a negative y points upward: -52 becomes an offset of +52, and with a
    // height of 40 the caption ends 12 units above the button's box.
    HudStyle::at(caption.gameObject(), {.anchor = Top, .y = -52, .w = 320, .h = 40});
    // The badge covers the sprint button, so its images must let presses through to the widget
    // beneath.
    for (engine::Image* img : {&disc, &icon}) img->raycastTarget = false;
    auto& state = hint.addComponent<SprintHint>();
    state.disc = engine::Ref<engine::Image>::to(disc);
    state.icon = engine::Ref<engine::Image>::to(icon);
    state.caption = engine::Ref<engine::Text>::to(caption);
}

void MatchHud::controls(GameObject& canvas, const HudStyle& style, PhotonGameManager& manager) {
    GameObject& left = controlLayout(canvas, style, "LeftPrefControl", true);
    GameObject& right = controlLayout(canvas, style, "RightPrefControl", false);
    // The left-hand layout is the scene's: only "ControlPref" 1 switches to the right hand.
    right.setActive(false);
    // Both layouts are handed over, the inactive one included, so the manager can change hands
    // without building anything.
    manager.leftPrefControl = left.ref();
    manager.rightPrefControl = right.ref();
}
