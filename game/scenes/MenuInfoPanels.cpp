#include "game/scenes/MenuInfoPanels.h"

#include "engine/core/GameObject.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/rankGUi.h"
#include "game/scenes/MenuStyle.h"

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
    HudStyle::at(HudStyle::label(b, "Caption", caption, 36, HudStyle::kSoft, Align::Left).gameObject(), HudStyle::kTopLeft,
                 100, 0, 500, 84);
    engine::Text& value = HudStyle::label(b, "Value", "0", 46, engine::Color::white(), Align::Right);
    HudStyle::at(value.gameObject(), HudStyle::kTopRight, 30, 0, 320, 84);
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
    GameObject& box = style.dialog(layer, "Ranking", "RANKING", 1000, 700);
    HudStyle::at(style.hud.picture(box, "Trophy", "iconTrophy").gameObject(), HudStyle::kTop, 0, 130, 180, 180);
    HudStyle::at(HudStyle::label(box, "Caption", "YOUR PLACE IN THE WORLD", 36, HudStyle::kSoft).gameObject(),
                 HudStyle::kTop, 0, 330, 900, 50);
    engine::Text& place = HudStyle::label(box, "Place", "", 96, HudStyle::kGold);
    place.outlineWidth = 3.0f;
    HudStyle::at(place.gameObject(), HudStyle::kTop, 0, 390, 900, 120);
    menu.rankPlayerDummyScore = engine::Ref<engine::Text>::to(place);
    engine::Button& board = style.hud.button(box, "SignInLeaderboard", "LEADERBOARD", HudStyle::kBlue, 40.0f);
    HudStyle::at(board.gameObject(), HudStyle::kBottom, 0, 40, 460, 110);
    HudStyle::wire(board, menu, &MainMenuGUI::onLeaderboard);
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
    paragraph(box, "Sprint", "A newborn snake is too short to sprint: eat a little first. F11 switches fullscreen.", 60,
              y + 10, 1580, 60, 30);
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
    menu.bestScore = engine::Ref<engine::Text>::to(row(hud, box, "BEST SCORE", 140, "iconTrophy"));
    menu.bestSurvivalTime = engine::Ref<engine::Text>::to(row(hud, box, "LONGEST LIFE", 236, "iconClock"));
    menu.totalPlayTime = engine::Ref<engine::Text>::to(row(hud, box, "TIME PLAYED", 332, "iconClock"));
    menu.kills = engine::Ref<engine::Text>::to(row(hud, box, "SNAKES DEFEATED", 428, "iconShield"));
    menu.gamesPlayed = engine::Ref<engine::Text>::to(row(hud, box, "GAMES PLAYED", 524, "iconPlay"));
    paragraph(box, "Note", "Best score and longest life count the matches since the game started.", 80, 640, 900, 90, 28);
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
