/*
 * Fills the main menu's panel and connects its buttons to the menu component. Most buttons come
 * from small tables walked by a loop, which keeps sizes and spacing uniform; the side table also
 * carries its handlers, while the bottom row is wired afterwards by position. Labels that change
 * later are handed to the menu or to the coin counter as references. The counter is returned so
 * that the scene can refresh it from outside the panel.
 */
#include "game/scenes/MainMenuPanel.h"

#include "engine/core/GameObject.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/coinsUpdate.h"
#include "game/frontend/dailyGiftManagement.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/MenuStyle.h"

using engine::GameObject;
using Align = engine::Text::HorizontalAlign;
using enum Anchor;

namespace {

// A big mode button with its caption under it.
engine::Button& modeButton(const MenuStyle& style, GameObject& parent, const char* name, const char* title,
                           const char* caption, engine::Color color, float x) {
    engine::Button& button = style.hud.button(parent, name, title, color, 72.0f);
    // y grows downward from the centre, so the caption at 160 lies below the button at 40. With
    // the buttons at x = -320 and 320, each 560 wide, a gap of 640 - 560 = 80 units stays between
    // them.
    HudStyle::at(button.gameObject(), {.anchor = Centre, .x = x, .y = 40, .w = 560, .h = 170});
    engine::Text& hint = HudStyle::label(parent, std::string(name) + "Hint", caption, 30, HudStyle::kSoft);
    HudStyle::at(hint.gameObject(), {.anchor = Centre, .x = x, .y = 160, .w = 560, .h = 44});
    return button;
}

}  // namespace

// The panel must already exist, and the function adds to it without clearing it, so it is meant to
// run once per panel. openSkins is taken by value and ends up in the skins button's listener. The
// returned reference is to a component on the coin badge and is valid only while the badge exists.
coinsUpdate& MainMenuPanel::build(const MenuStyle& style, GameObject& panel, MainMenuGUI& menu, DataAssets& assets,
                                  std::function<void()> openSkins) {
    const HudStyle& hud = style.hud;

    HudStyle::at(hud.picture(panel, "Logo", "logo").gameObject(), {.anchor = Top, .y = 40, .w = 760, .h = 380});

    engine::Text& coins = style.coinBadge(panel, "Coins", {.anchor = TopRight, .x = 40, .y = 36, .w = 300, .h = 88});
    // What comes back is the text, not the badge. The counter is added through the text's parent,
    // which is used without a null check, so the text has to stay a direct child of the badge.
    menu.coinsMainMenu = engine::Ref<engine::Text>::to(coins);
    // On the badge, not on the label: a component holding a Ref to its own object would never let it go.
    auto& counter = coins.gameObject().transform().parent()->gameObject().addComponent<coinsUpdate>();
    counter.coinsCountMain = engine::Ref<engine::Text>::to(coins);
    counter.totalCoinsScript = &assets.coins;

    engine::Text& device = HudStyle::label(panel, "DeviceName", "", 28, HudStyle::kSoft, Align::Left);
    HudStyle::at(device.gameObject(), {.anchor = TopLeft, .x = 44, .y = 56, .w = 560, .h = 40});
    menu.deviceName = engine::Ref<engine::Text>::to(device);
    // The menu is the player's, not the machine's: the host name is still filled in (the settings screen shows
    // it under ABOUT) but this corner stays empty.
    device.gameObject().setActive(false);

    // The side buttons: the leaderboard, the store pages, and saving now.
    struct Side {
        const char* name;
        const char* text;
        // A pointer to a member function lets one loop wire buttons with different actions.
        void (MainMenuGUI::*handler)();
    };
    const Side sides[] = {{"LeaderboardButton", "LEADERBOARD", &MainMenuGUI::openLeaderboard},
                          {"RateButton", "RATE US", &MainMenuGUI::onRateUs},
                          {"ShareButton", "MORE GAMES", &MainMenuGUI::OnShare},
                          {"SaveButton", "SAVE", &MainMenuGUI::saveGameDataOnFile}};
    // The first button starts below the coin badge, which ends at 36 + 88 = 124. Steps of 90 with
    // a height of 76 leave gaps of 14, so the four buttons start at 150, 240, 330 and 420.
    float y = 150;
    for (const Side& side : sides) {
        engine::Button& b = hud.button(panel, side.name, side.text, HudStyle::kPanelSolid, 28.0f);
        HudStyle::at(b.gameObject(), {.anchor = TopRight, .x = 40, .y = y, .w = 300, .h = 76});
        HudStyle::wire(b, menu, side.handler);
        y += 90;
    }

    engine::Button& endless = modeButton(style, panel, kEndlessButton, "ENDLESS", "grow as long as you dare",
                                         HudStyle::kGreen, -320);
    HudStyle::wire(endless, menu, &MainMenuGUI::OnEndlessMode);
    engine::Button& timed = modeButton(style, panel, kTimedButton, "TIMED", "four minutes on the clock",
                                       HudStyle::kOrange, 320);
    HudStyle::wire(timed, menu, &MainMenuGUI::OnTimedMode);

    // The row of screens along the bottom.
    GameObject& row = engine::Widgets::empty(panel, "ScreenButtons");
    HudStyle::at(row, {.anchor = Bottom, .y = 40, .w = 1640, .h = 190});
    struct Entry {
        const char* name;
        const char* icon;
        const char* caption;
        engine::Color color;
    };
    const Entry entries[] = {{"SkinsButton", "head4", "SKINS", HudStyle::kBlue},
                             {"GiftsButton", "iconGift", "DAILY GIFT", HudStyle::kRed},
                             {"FreeCoinsButton", "iconCoin", "FREE COINS", HudStyle::kOrange},
                             {"ProfileButton", "iconProfile", "PROFILE", HudStyle::kBlue},
                             {"RankButton", "iconTrophy", "RANKING", HudStyle::kBlue},
                             {"RewardsButton", "iconMedal", "REWARDS", HudStyle::kGreen},
                             {"RulesButton", "iconPlay", "HOW TO PLAY", HudStyle::kBlue},
                             {"SettingsButton", "iconSettings", "SETTINGS", HudStyle::kPanelSolid}};
    std::vector<engine::Button*> buttons;
    float x = 0;
    for (const Entry& e : entries) {
        engine::Button& b = style.iconButton(row, e.name, e.icon, e.caption, e.color);
        HudStyle::at(b.gameObject(), {.anchor = TopLeft, .x = x, .w = 190, .h = 190});
        buttons.push_back(&b);
        // Eight buttons of 190 at steps of 207 take 7 × 207 + 190 = 1639 units, just inside the
        // row's 1640. A ninth entry would need a wider row or a smaller step.
        x += 207;
    }
    // The indexes from here on follow the order of `entries`: 0 is SKINS and 7 is SETTINGS.
    // Inserting or moving an entry without changing them would give buttons the wrong action.
    buttons[0]->onClick.addListener(std::move(openSkins));
    // The calendar's claimable days are unlocked as it opens; the main balance follows the gifts when it closes.
    if (menu.dailyGiftInstance)
        HudStyle::wire(*buttons[1], *menu.dailyGiftInstance, &dailyGiftManagement::interactAbilityToggle);
    // Added whether or not the calendar's controller exists; without one, this is the gift
    // button's only listener.
    HudStyle::wire(*buttons[1], menu, &MainMenuGUI::dailyGiftButtonFunctionality);
    HudStyle::wire(*buttons[2], menu, &MainMenuGUI::moreCoinsButtonFunctionality);
    HudStyle::wire(*buttons[3], menu, &MainMenuGUI::playerProfButtonFunctionality);
    HudStyle::wire(*buttons[4], menu, &MainMenuGUI::openRankPanel);
    HudStyle::wire(*buttons[5], menu, &MainMenuGUI::rewardsButtonFunctionality);
    HudStyle::wire(*buttons[6], menu, &MainMenuGUI::onRules);
    HudStyle::wire(*buttons[7], menu, &MainMenuGUI::OnSettingsClick);
    return counter;
}
