#include "game/scenes/MenuInfoPanels.h"

#include "engine/core/GameObject.h"
#include "game/frontend/LeaderboardList.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/rankGUi.h"
#include "game/scenes/MenuStyle.h"

#include <iterator>
#include <string>

using engine::GameObject;
using Align = engine::Text::HorizontalAlign;

namespace {

// A "caption ... value" row; returns the value's label.
engine::Text& row(const HudStyle& hud, GameObject& parent, const std::string& caption, float y, const char* icon) {
    engine::Image& band = engine::Widgets::image(parent, caption + "Row", hud.sprite("white"), {1, 1, 1, 0.05f});
    band.raycastTarget = false;
    HudStyle::at(band.gameObject(), HudStyle::kTop, 0, y, 900, 84);
    GameObject& b = band.gameObject();
    HudStyle::at(hud.picture(b, "Icon", icon).gameObject(), HudStyle::kTopLeft, 20, 12, 60, 60);
    // The caption and the value share the band without meeting: 100..580 and 590..870.
    HudStyle::at(HudStyle::label(b, "Caption", caption, 36, HudStyle::kSoft, Align::Left).gameObject(), HudStyle::kTopLeft,
                 100, 0, 480, 84);
    engine::Text& value = HudStyle::label(b, "Value", "0", 46, engine::Color::white(), Align::Right);
    HudStyle::at(value.gameObject(), HudStyle::kTopRight, 30, 0, 280, 84);
    return value;
}

engine::Text& paragraph(GameObject& parent, const std::string& name, const std::string& text, float x, float y, float w,
                        float h, float size = 32.0f) {
    engine::Text& t = HudStyle::label(parent, name, text, size, HudStyle::kSoft, Align::Left);
    t.wrap = true;
    t.verticalAlign = engine::Text::VerticalAlign::Top;
    HudStyle::at(t.gameObject(), HudStyle::kTopLeft, x, y, w, h);
    return t;
}

}  // namespace

void MenuInfoPanels::ranking(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "RankPanel");
    menu.rankPanel = layer.ref();
    // Beside the panel it closes, not on it: a Ref to its own object would keep the panel for ever.
    auto& closer = engine::Widgets::empty(canvas, "RankClose").addComponent<rankGUi>();
    closer.mainMenu = menu.mainMenuCanvas;
    closer.rankGUI = layer.ref();
    const HudStyle& hud = style.hud;
    GameObject& box = style.dialog(layer, "Ranking", "RANKING", 1400, 920);

    // The player's best run on this machine.
    engine::Image& best = engine::Widgets::image(box, "BestRow", hud.sprite("white"), {1, 1, 1, 0.05f});
    best.raycastTarget = false;
    HudStyle::at(best.gameObject(), HudStyle::kTop, 0, 124, 1240, 84);
    HudStyle::at(hud.picture(best.gameObject(), "Trophy", "iconTrophy").gameObject(), HudStyle::kTopLeft, 20, 10, 64, 64);
    HudStyle::at(HudStyle::label(best.gameObject(), "Caption", "YOUR BEST LENGTH", 36, HudStyle::kSoft, Align::Left)
                     .gameObject(),
                 HudStyle::kTopLeft, 104, 0, 600, 84);
    engine::Text& place = HudStyle::label(best.gameObject(), "Place", "", 56, HudStyle::kGold, Align::Right);
    place.outlineWidth = 2.0f;
    HudStyle::at(place.gameObject(), HudStyle::kTopRight, 30, 0, 500, 84);
    menu.rankPlayerDummyScore = engine::Ref<engine::Text>::to(place);

    // The columns: place, final length, mode, length of life, date.
    struct Column {
        const char* name;
        const char* caption;
        float x, w;
        Align align;
    };
    const Column columns[] = {{"Place", "#", 40, 90, Align::Left},          {"Score", "LENGTH", 150, 230, Align::Right},
                              {"Mode", "MODE", 450, 260, Align::Left},      {"Life", "LIFE", 730, 200, Align::Right},
                              {"Date", "DATE", 990, 230, Align::Right}};
    GameObject& header = engine::Widgets::empty(box, "Columns");
    HudStyle::at(header, HudStyle::kTop, 0, 222, 1240, 40);
    for (const Column& c : columns) {
        HudStyle::at(HudStyle::label(header, c.name, c.caption, 26, HudStyle::kSoft, c.align).gameObject(),
                     HudStyle::kTopLeft, c.x, 0, c.w, 40);
    }
    auto& list = engine::Widgets::empty(canvas, "LeaderboardList").addComponent<LeaderboardList>();
    for (int k = 0; k < LeaderboardList::kRows; ++k) {
        engine::Image& band = engine::Widgets::image(box, "Run" + std::to_string(k + 1), hud.sprite("white"), list.bandColor);
        band.raycastTarget = false;
        HudStyle::at(band.gameObject(), HudStyle::kTop, 0, 266 + 58.0f * static_cast<float>(k), 1240, 52);
        LeaderboardList::RowWidgets row;
        row.row = band.gameObject().ref();
        row.band = engine::Ref<engine::Image>::to(band);
        engine::Ref<engine::Text>* targets[] = {&row.place, &row.score, &row.mode, &row.life, &row.date};
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            const Column& c = columns[i];
            engine::Text& text = HudStyle::label(band.gameObject(), c.name, "", 34,
                                                 i == 1 ? engine::Color::white() : HudStyle::kSoft, c.align);
            HudStyle::at(text.gameObject(), HudStyle::kTopLeft, c.x, 0, c.w, 52);
            *targets[i] = engine::Ref<engine::Text>::to(text);
        }
        band.gameObject().setActive(false);
        list.rows.push_back(row);
    }
    engine::Text& none = HudStyle::label(box, "NoRun", LeaderboardList::kNoRunText, 40, HudStyle::kSoft);
    HudStyle::at(none.gameObject(), HudStyle::kTop, 0, 480, 1200, 60);
    list.emptyText = engine::Ref<engine::Text>::to(none);
    list.header = header.ref();
    menu.leaderboardList = engine::Ref<LeaderboardList>::to(list);

    HudStyle::wire(style.closeButton(box, "RankClose"), closer, &rankGUi::closeCurrentPanel);
    layer.setActive(false);
}

void MenuInfoPanels::rules(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "TutorialCanvas");
    menu.tutorialCanvas = layer.ref();
    GameObject& box = style.dialog(layer, "Rules", "HOW TO PLAY", 1700, 960);
    paragraph(box, "Goal",
              "Eat the glowing food to grow. Make other snakes run their heads into your body; if your head touches "
              "another snake, or you cross the glowing ring, your life is over. Boosters give speed, a wider view, a "
              "shield or a magnet for a while. Endless: play as long as you last. Timed: four minutes on the clock.",
              60, 130, 1580, 190, 34);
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
    float y = 340;
    for (const Device& d : devices) {
        HudStyle::at(HudStyle::label(box, std::string(d.name) + "Name", d.name, 38, HudStyle::kGold, Align::Left)
                         .gameObject(),
                     HudStyle::kTopLeft, 60, y, 320, 60);
        paragraph(box, std::string(d.name) + "Text", d.text, 380, y + 8, 1260, 110, 34);
        y += 120;
    }
    paragraph(box, "Sprint",
              "Sprinting needs more than 300 points and a newborn snake has exactly 300: eat once first. Until then "
              "the sprint button is grey and says EAT TO SPRINT. F11 switches fullscreen.",
              60, y + 4, 1580, 96, 30);
    HudStyle::wire(style.closeButton(box, "RulesClose"), menu, &MainMenuGUI::OnClose);
    layer.setActive(false);
}

void MenuInfoPanels::freeCoins(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "MoreCoins");
    menu.moreCoins = layer.ref();
    GameObject& box = style.dialog(layer, "FreeCoins", "FREE COINS", 980, 640);
    HudStyle::at(style.hud.picture(box, "Coin", "iconCoin").gameObject(), HudStyle::kTop, -120, 140, 170, 170);
    HudStyle::at(HudStyle::label(box, "Amount", "+100", 96, HudStyle::kGold).gameObject(), HudStyle::kTop, 120, 150, 300,
                 150);
    HudStyle::at(HudStyle::label(box, "Text", "Watch a short advertisement for 100 coins.", 34, HudStyle::kSoft)
                     .gameObject(),
                 HudStyle::kTop, 0, 330, 900, 50);
    engine::Button& watch = style.hud.button(box, kFreeCoinsButton, "    WATCH", HudStyle::kGreen, 48.0f);
    HudStyle::at(watch.gameObject(), HudStyle::kBottom, 0, 50, 460, 130);
    HudStyle::at(style.hud.picture(watch.gameObject(), "Play", "iconPlay").gameObject(), HudStyle::kTopLeft, 50, 32, 66, 66);
    HudStyle::wire(watch, menu, &MainMenuGUI::aFreeCoinsButton);
    HudStyle::wire(style.closeButton(box, "MoreCoinsClose"), menu, &MainMenuGUI::moreCoinsButtonFunctionalityAgain);
    layer.setActive(false);
}

void MenuInfoPanels::profile(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "PlayerProfile");
    menu.playerProfile = layer.ref();
    GameObject& box = style.dialog(layer, "Profile", "PLAYER PROFILE", 1060, 800);
    const HudStyle& hud = style.hud;
    // The best match's final length: the figure the HUD, the game over and the leaderboard show.
    menu.bestScore = engine::Ref<engine::Text>::to(row(hud, box, "BEST LENGTH", 140, "iconTrophy"));
    menu.bestSurvivalTime = engine::Ref<engine::Text>::to(row(hud, box, "LONGEST LIFE", 236, "iconHourglass"));
    menu.totalPlayTime = engine::Ref<engine::Text>::to(row(hud, box, "TIME PLAYED", 332, "iconClock"));
    menu.kills = engine::Ref<engine::Text>::to(row(hud, box, "SNAKES DEFEATED", 428, "iconShield"));
    menu.gamesPlayed = engine::Ref<engine::Text>::to(row(hud, box, "GAMES PLAYED", 524, "iconPlay"));
    paragraph(box, "Note", "Best length (a match's final length) and longest life (from a life's start to its end) count the matches since the game started.", 80, 640, 900, 90, 28);
    HudStyle::wire(style.closeButton(box, "ProfileClose"), menu, &MainMenuGUI::playerProfButtonFunctionalityAgain);
    layer.setActive(false);
}

void MenuInfoPanels::rewards(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu) {
    GameObject& layer = style.screen(canvas, "Rewards");
    menu.reward = layer.ref();
    GameObject& box = style.dialog(layer, "RewardsBox", "REWARDS", 1200, 820);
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
        y += 110;
    }
    HudStyle::wire(style.closeButton(box, "RewardsClose"), menu, &MainMenuGUI::rewardsButtonFunctionalityAgain);
    layer.setActive(false);
}
