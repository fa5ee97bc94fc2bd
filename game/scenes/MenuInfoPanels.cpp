/*
 * Builds five of the menu's screens, all by one pattern: a dimming layer whose reference is stored
 * in the menu, a dialog box inside it, the contents, a close button, and last the layer is hidden.
 * The code here runs once per screen and shows nothing itself. Labels whose text changes later are
 * handed over as references, to the menu or to the leaderboard list, while prices, rules and hints
 * are fixed text. Presses go to methods of the menu, of the ranking's closer or of the replay
 * buttons.
 */
#include "game/scenes/MenuInfoPanels.h"

#include "engine/core/GameObject.h"
#include "game/frontend/LeaderboardList.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/ReplayButton.h"
#include "game/frontend/rankGUi.h"
#include "game/scenes/MenuStyle.h"
#include "game/scenes/WatchButton.h"

#include <iterator>
#include <string>

using engine::GameObject;
using Align = engine::Text::HorizontalAlign;
using enum Anchor;

namespace {

// A "caption ... value" row; returns the value's label.
engine::Text& row(const HudStyle& hud, GameObject& parent, const std::string& caption, float y, const char* icon) {
    // The caption also makes the object's name, so two rows in one box need different captions to
    // be told apart by name.
    engine::Image& band = engine::Widgets::image(parent, caption + "Row", hud.sprite("white"), {1, 1, 1, 0.05f});
    band.raycastTarget = false;
    HudStyle::at(band.gameObject(), {.anchor = Top, .y = y, .w = 900, .h = 84});
    GameObject& b = band.gameObject();
    HudStyle::at(hud.picture(b, "Icon", icon).gameObject(), {.anchor = TopLeft, .x = 20, .y = 12, .w = 60, .h = 60});
    // The caption and the value share the band without meeting: 100..580 and 590..870.
    HudStyle::at(HudStyle::label(b, "Caption", caption, 36, HudStyle::kSoft, Align::Left).gameObject(),
                 {.anchor = TopLeft, .x = 100, .w = 480, .h = 84});
    // The "0" stands until someone writes the label: the profile stores it in the menu's fields,
    // and the rewards screen overwrites it at once.
    engine::Text& value = HudStyle::label(b, "Value", "0", 46, engine::Color::white(), Align::Right);
    HudStyle::at(value.gameObject(), {.anchor = TopRight, .x = 30, .w = 280, .h = 84});
    return value;
}

// Text sizes of the panels' paragraphs.
constexpr float kBodyText = 34.0f;  // the rules and each device's controls
constexpr float kHintText = 30.0f;  // a line of advice under them
constexpr float kNoteText = 28.0f;  // a footnote

// Makes a left-aligned text that wraps at the width of `where` and starts at its top edge, so a
// short text leaves its gap below. The height is the caller's choice and does not grow with the
// text.
engine::Text& paragraph(GameObject& parent, const std::string& name, const std::string& text, const Placement& where,
                        float size) {
    engine::Text& t = HudStyle::label(parent, name, text, size, HudStyle::kSoft, Align::Left);
    t.wrap = true;
    t.verticalAlign = engine::Text::VerticalAlign::Top;
    HudStyle::at(t.gameObject(), where);
    return t;
}

}  // namespace

// Builds one fixed set of row widgets and hands them to a LeaderboardList; no run is read here.
// The texts stay empty and the rows hidden until they are filled.
void MenuInfoPanels::ranking(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu, ReplayDesk* replays) {
    GameObject& layer = style.screen(canvas, "RankPanel");
    menu.rankPanel = layer.ref();
    // Beside the panel it closes, not on it: a Ref to its own object would keep the panel for ever.
    auto& closer = engine::Widgets::empty(canvas, "RankClose").addComponent<rankGUi>();
    // This takes the link's value as it is now, so menu.mainMenuCanvas must be set before this
    // method is called.
    closer.mainMenu = menu.mainMenuCanvas;
    closer.rankGUI = layer.ref();
    const HudStyle& hud = style.hud;
    GameObject& box = style.dialog(layer, "Ranking", "RANKING", {.anchor = Centre, .w = 1400, .h = 920});

    // The player's best run on this machine.
    engine::Image& best = engine::Widgets::image(box, "BestRow", hud.sprite("white"), {1, 1, 1, 0.05f});
    best.raycastTarget = false;
    HudStyle::at(best.gameObject(), {.anchor = Top, .y = 124, .w = 1240, .h = 84});
    HudStyle::at(hud.picture(best.gameObject(), "Trophy", "iconTrophy").gameObject(),
                 {.anchor = TopLeft, .x = 20, .y = 10, .w = 64, .h = 64});
    HudStyle::at(HudStyle::label(best.gameObject(), "Caption", "YOUR BEST LENGTH", 36, HudStyle::kSoft, Align::Left)
                     .gameObject(),
                 {.anchor = TopLeft, .x = 104, .w = 600, .h = 84});
    engine::Text& place = HudStyle::label(best.gameObject(), "Place", "", 56, HudStyle::kGold, Align::Right);
    place.outlineWidth = 2.0f;
    HudStyle::at(place.gameObject(), {.anchor = TopRight, .x = 30, .w = 500, .h = 84});
    // This label sits beside YOUR BEST LENGTH and starts empty; the menu reaches it through this
    // field.
    menu.rankPlayerDummyScore = engine::Ref<engine::Text>::to(place);

    // The columns: place, final length, mode, length of life, date, and whether the run can be watched.
    struct Column {
        const char* name;
        const char* caption;
        float x, w;
        Align align;
    };
    // x counts from the left edge of a 1240-wide band, and the header and the rows both use it, so
    // a caption stays over its values. The last column ends at 1010 + 210 = 1220, just inside the
    // band.
    const Column columns[] = {{"Place", "#", 30, 80, Align::Left},      {"Score", "LENGTH", 110, 210, Align::Right},
                              {"Mode", "MODE", 380, 220, Align::Left},  {"Life", "LIFE", 560, 170, Align::Right},
                              {"Date", "DATE", 770, 210, Align::Right}, {"Watch", "REPLAY", 1010, 210, Align::Center}};
    GameObject& header = engine::Widgets::empty(box, "Columns");
    // The header fills the gap between its neighbours: the best run ends at 124 + 84 = 208, the
    // header runs from 222 to 262, and the first row starts at 266.
    HudStyle::at(header, {.anchor = Top, .y = 222, .w = 1240, .h = 40});
    for (const Column& c : columns) {
        HudStyle::at(HudStyle::label(header, c.name, c.caption, 26, HudStyle::kSoft, c.align).gameObject(),
                     {.anchor = TopLeft, .x = c.x, .w = c.w, .h = 40});
    }
    // The list's object hangs on the canvas beside the layer, so hiding the layer does not switch
    // the list off with it.
    auto& list = engine::Widgets::empty(canvas, "LeaderboardList").addComponent<LeaderboardList>();
    for (int k = 0; k < LeaderboardList::kRows; ++k) {
        engine::Image& band = engine::Widgets::image(box, "Run" + std::to_string(k + 1), hud.sprite("white"),
                                                     list.bandColor);
        // Rows are 52 high at a step of 58, which leaves 6 between them: k = 3 starts at 266 + 174
        // = 440 and ends at 492.
        HudStyle::at(band.gameObject(), {.anchor = Top, .y = 266 + 58.0f * static_cast<float>(k), .w = 1240, .h = 52});
        LeaderboardList::RowWidgets row;
        row.row = band.gameObject().ref();
        row.band = engine::Ref<engine::Image>::to(band);
        engine::Ref<engine::Text> watchCaption;
        // The order must match `columns`, as one index walks both arrays: a column added there
        // without a target here would read past this array's end. The tests for 1 and 5 below also
        // depend on the order, picking out the length and the replay caption.
        engine::Ref<engine::Text>* targets[] = {&row.place, &row.score, &row.mode, &row.life, &row.date, &watchCaption};
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            const Column& c = columns[i];
            const engine::Color color = i == 1 ? engine::Color::white() : i == 5 ? HudStyle::kGreen : HudStyle::kSoft;
            engine::Text& text = HudStyle::label(band.gameObject(), c.name, "", i == 5 ? 30 : 34, color, c.align);
            HudStyle::at(text.gameObject(), {.anchor = TopLeft, .x = c.x, .w = c.w, .h = 52});
            *targets[i] = engine::Ref<engine::Text>::to(text);
        }
        // The whole row is the button that opens its run's recording; the band only brightens under the pointer.
        auto& button = band.gameObject().addComponent<engine::Button>();
        // The replay caption goes to this component instead of the row's widgets, so the button
        // holds its own label. `desk` is null when the caller passed no replays.
        auto& watcher = band.gameObject().addComponent<ReplayButton>();
        watcher.desk = replays;
        watcher.caption = watchCaption;
        HudStyle::wire(button, watcher, &ReplayButton::watch);
        row.watch = engine::Ref<ReplayButton>::to(watcher);
        band.gameObject().setActive(false);
        // push_back stores a copy of `row`, so each reference has to be set before this line; a
        // later change to `row` would not reach the list.
        list.rows.push_back(row);
    }
    // It lies at 480 to 540, over the fourth and fifth rows (440 to 492 and 498 to 550), so it
    // must not be visible together with them.
    engine::Text& none = HudStyle::label(box, "NoRun", LeaderboardList::kNoRunText, 40, HudStyle::kSoft);
    HudStyle::at(none.gameObject(), {.anchor = Top, .y = 480, .w = 1200, .h = 60});
    list.emptyText = engine::Ref<engine::Text>::to(none);
    list.header = header.ref();
    menu.leaderboardList = engine::Ref<LeaderboardList>::to(list);

    HudStyle::wire(style.closeButton(box, "RankClose"), closer, &rankGUi::closeCurrentPanel);
    layer.setActive(false);
}

// The numbers in these texts (300 points, four minutes) and the key names are plain words, not
// read from the game's settings. Whoever changes a rule or a control has to change them here too.
void MenuInfoPanels::rules(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "TutorialCanvas");
    menu.tutorialCanvas = layer.ref();
    GameObject& box = style.dialog(layer, "Rules", "HOW TO PLAY", {.anchor = Centre, .w = 1700, .h = 960});
    paragraph(box, "Goal",
              "Eat the glowing food to grow. Make other snakes run their heads into your body; if your head touches "
              "another snake, or you cross the glowing ring, your life is over. Boosters give speed, a wider view, a "
              "shield or a magnet for a while. Endless: play as long as you last. Timed: four minutes on the clock.",
              {.anchor = TopLeft, .x = 60, .y = 130, .w = 1580, .h = 190}, kBodyText);
    struct Device {
        const char* name;
        const char* text;
    };
    const Device devices[] = {
        {"MOUSE", "The snake heads for the pointer. Hold the left button to sprint."},
        {"KEYBOARD", "WASD or the arrow keys steer. Space or Shift sprints. Escape or P pauses."},
        {"CONTROLLER", "The left stick steers. A or the right trigger sprints. Start pauses."},
        {"TOUCH", "Drag the joystick to steer; hold the sprint button. Settings choose its side."},
    };
    // The first device starts 20 below the goal text, which ends at 130 + 190 = 320.
    float y = 340;
    for (const Device& d : devices) {
        HudStyle::at(
            HudStyle::label(box, std::string(d.name) + "Name", d.name, 38, HudStyle::kGold, Align::Left).gameObject(),
            {.anchor = TopLeft, .x = 60, .y = y, .w = 320, .h = 60});
        paragraph(box, std::string(d.name) + "Text", d.text,
                  {.anchor = TopLeft, .x = 380, .y = y + 8, .w = 1260, .h = 110}, kBodyText);
        // Each text ends at y + 118, so a step of 120 keeps the devices apart. After four of them
        // y is 820, and the sprint hint takes 824 to 920 of the 960-high box; a fifth device would
        // push it out of the bottom.
        y += 120;
    }
    paragraph(box, "Sprint",
              "Sprinting needs more than 300 points and a newborn snake has exactly 300: eat once first. Until then "
              "the sprint button is grey and says EAT TO SPRINT. F11 switches fullscreen.",
              {.anchor = TopLeft, .x = 60, .y = y + 4, .w = 1580, .h = 96}, kHintText);
    HudStyle::wire(style.closeButton(box, "RulesClose"), menu, &MainMenuGUI::OnClose);
    layer.setActive(false);
}

// The amount appears twice as fixed text, in "+100" and in the sentence below it. Both must agree
// with what the menu's aFreeCoinsButton pays out.
void MenuInfoPanels::freeCoins(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "MoreCoins");
    menu.moreCoins = layer.ref();
    GameObject& box = style.dialog(layer, "FreeCoins", "FREE COINS", {.anchor = Centre, .w = 980, .h = 640});
    HudStyle::at(style.hud.picture(box, "Coin", "iconCoin").gameObject(),
                 {.anchor = Top, .x = -120, .y = 140, .w = 170, .h = 170});
    HudStyle::at(HudStyle::label(box, "Amount", "+100", 96, HudStyle::kGold).gameObject(),
                 {.anchor = Top, .x = 120, .y = 150, .w = 300, .h = 150});
    HudStyle::at(
        HudStyle::label(box, "Text", "Watch a short advertisement for 100 coins.", 34, HudStyle::kSoft).gameObject(),
        {.anchor = Top, .y = 330, .w = 900, .h = 50});
    // The spaces before the word move it to the right, clear of the play icon, which covers 50 to
    // 116 of the button's width.
    engine::Button& watch = style.hud.button(box, kFreeCoinsButton, "    WATCH", HudStyle::kGreen, 48.0f);
    HudStyle::at(watch.gameObject(), {.anchor = Bottom, .y = 50, .w = 460, .h = 130});
    HudStyle::at(style.hud.picture(watch.gameObject(), "Play", "iconPlay").gameObject(),
                 {.anchor = TopLeft, .x = 50, .y = 32, .w = 66, .h = 66});
    HudStyle::wire(watch, menu, &MainMenuGUI::aFreeCoinsButton);
    HudStyle::wire(style.closeButton(box, "MoreCoinsClose"), menu, &MainMenuGUI::moreCoinsButtonFunctionalityAgain);
    layer.setActive(false);
}

void MenuInfoPanels::profile(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu, ReplayDesk* replays) {
    GameObject& layer = style.screen(canvas, "PlayerProfile");
    menu.playerProfile = layer.ref();
    GameObject& box = style.dialog(layer, "Profile", "PLAYER PROFILE", {.anchor = Centre, .w = 1060, .h = 920});
    const HudStyle& hud = style.hud;
    // The best match's final length: the figure the HUD, the game over and the leaderboard show.
    menu.bestScore = engine::Ref<engine::Text>::to(row(hud, box, "BEST LENGTH", 140, "iconTrophy"));
    // Rows are 84 high at a step of 96, so 12 stays free between them, and the last one ends at
    // 524 + 84 = 608, above the note at 640.
    menu.bestSurvivalTime = engine::Ref<engine::Text>::to(row(hud, box, "LONGEST LIFE", 236, "iconHourglass"));
    menu.totalPlayTime = engine::Ref<engine::Text>::to(row(hud, box, "TIME PLAYED", 332, "iconClock"));
    menu.kills = engine::Ref<engine::Text>::to(row(hud, box, "SNAKES DEFEATED", 428, "iconShield"));
    menu.gamesPlayed = engine::Ref<engine::Text>::to(row(hud, box, "GAMES PLAYED", 524, "iconPlay"));
    paragraph(box, "Note",
              "Best length (a match's final length) and longest life (from a life's start to its end) count the "
              "matches since the game started.",
              {.anchor = TopLeft, .x = 80, .y = 640, .w = 900, .h = 90}, kNoteText);
    // The best match kept in the replays folder, watched from here.
    ReplayButton& best = WatchButton::build(hud, box, kWatchBestButton, "WATCH BEST RUN", 40.0f,
                                            {.anchor = Bottom, .y = 46, .w = 560, .h = 110}, replays,
                                            ReplayButton::Watches::BestRun);
    // These two texts belong to this button alone; the ranking's rows leave theirs at the
    // component's defaults.
    best.title = "YOUR BEST RUN";
    best.nothingText = "    NO REPLAY YET";
    HudStyle::wire(style.closeButton(box, "ProfileClose"), menu, &MainMenuGUI::playerProfButtonFunctionalityAgain);
    layer.setActive(false);
}

// Reuses the profile's rows as a fixed price list: no label is linked to the menu, so nothing
// updates it during play. A minus sign marks what the player pays. The amounts are typed in here
// and must be kept in step with the code that grants or charges them.
void MenuInfoPanels::rewards(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "Rewards");
    menu.reward = layer.ref();
    GameObject& box = style.dialog(layer, "RewardsBox", "REWARDS", {.anchor = Centre, .w = 1200, .h = 820});
    const HudStyle& hud = style.hud;
    struct Line {
        const char* caption;
        const char* value;
        const char* icon;
    };
    const Line lines[] = {{"EVERY 20 POINTS IN A MATCH", "1", "iconCoin"},
                          {"DAILY GIFTS", "120 - 560", "iconGift"},
                          {"FREE COINS (AN AD)", "100", "iconPlay"},
                          {"CONTINUE AFTER GAME OVER", "-100", "iconClock"},
                          {"UNLOCK A SKIN", "-1000", "iconLock"}};
    float y = 140;
    for (const Line& l : lines) {
        engine::Text& value = row(hud, box, l.caption, y, l.icon);
        value.text = l.value;
        value.color = HudStyle::kGold;
        // Five lines start at 140, 250, 360, 470 and 580; the last ends at 664, well inside the
        // 820-high box.
        y += 110;
    }
    HudStyle::wire(style.closeButton(box, "RewardsClose"), menu, &MainMenuGUI::rewardsButtonFunctionalityAgain);
    layer.setActive(false);
}
