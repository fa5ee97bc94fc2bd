/*
 * Builds the daily gift calendar of the main menu: a hidden layer with seven day cards, a claimed
 * marker under each card and a congratulation over the whole calendar for each day. The
 * dailyGiftManagement component on the layer receives the cards, markers and overlays in three
 * lists that share one index, where index 0 is day 1. Clicking a card calls that day's claim
 * method, and COLLECT calls its closing method.
 */
#include "game/scenes/GiftCalendarPanel.h"

#include "engine/core/GameObject.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/coinsUpdate.h"
#include "game/frontend/dailyGiftManagement.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/MenuStyle.h"

#include <fmt/format.h>

#include <array>
#include <string>

using engine::GameObject;
using enum Anchor;

namespace {

using DayHandler = void (dailyGiftManagement::*)();
// Position i holds the method of day i + 1, here and in kClose. The loop in build() picks from
// both with the same i, so the order must match the cards.
constexpr std::array<DayHandler, 7> kClaim{&dailyGiftManagement::day1On, &dailyGiftManagement::day2On,
                                           &dailyGiftManagement::day3On, &dailyGiftManagement::day4On,
                                           &dailyGiftManagement::day5On, &dailyGiftManagement::day6On,
                                           &dailyGiftManagement::day7On};
constexpr std::array<DayHandler, 7> kClose{&dailyGiftManagement::day1Off, &dailyGiftManagement::day2Off,
                                           &dailyGiftManagement::day3Off, &dailyGiftManagement::day4Off,
                                           &dailyGiftManagement::day5Off, &dailyGiftManagement::day6Off,
                                           &dailyGiftManagement::day7Off};

}  // namespace

// The layer is stored in the menu, which opens and closes it, and the close button is returned to
// the caller. Both the menu and the assets are kept by address and must outlive the panel.
engine::Button& GiftCalendarPanel::build(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu,
                                         DataAssets& assets) {
    const HudStyle& hud = style.hud;
    GameObject& layer = style.screen(canvas, "DailyGifts");
    auto& gifts = layer.addComponent<dailyGiftManagement>();
    gifts.coinManage = &assets.coins;
    menu.dailyGifts = layer.ref();
    menu.dailyGiftInstance = engine::Ref<dailyGiftManagement>::to(gifts);

    GameObject& dialog = style.dialog(layer, "Calendar", "DAILY GIFTS", {.anchor = Centre, .w = 1800, .h = 720});
    engine::Text& hint = HudStyle::label(dialog, "Hint", "Come back every day: each day unlocks a bigger gift.", 32,
                                         HudStyle::kSoft);
    HudStyle::at(hint.gameObject(), {.anchor = Top, .y = 112, .w = 1400, .h = 44});
    engine::Text& balance = style.coinBadge(dialog, "Coins", {.anchor = TopLeft, .x = 36, .y = 26, .w = 300, .h = 88});
    // The counter sits on the badge, the parent of the text it updates. It reads the same coin
    // records as the gifts component, which also gets a reference to the counter.
    auto& counter = balance.gameObject().transform().parent()->gameObject().addComponent<coinsUpdate>();
    counter.coinsCountMain = engine::Ref<engine::Text>::to(balance);
    counter.totalCoinsScript = &assets.coins;
    gifts.updater = engine::Ref<coinsUpdate>::to(counter);

    // The loop writes by index, so the three lists need their seven places before it starts.
    gifts.rewardAll.assign(7, {});
    gifts.congrats.assign(7, {});
    gifts.congratsRevert.assign(7, {});
    for (int i = 0; i < 7; ++i) {
        const std::string day = std::to_string(i + 1);
        // The card and the congratulation both show this string, so the two amounts cannot differ.
        const std::string coins = fmt::format("+{}", dailyGiftManagement::kCoinsPerDay[static_cast<std::size_t>(i)]);
        // Cards are 226 wide and 246 apart, which leaves gaps of 20. The seventh starts at 40 +
        // 246 * 6 = 1516 and ends at 1742, inside the dialog's 1800.
        const float x = 40.0f + 246.0f * static_cast<float>(i);

        // The claimed marker lies under the card and shows once the card is hidden.
        engine::Image& marker = hud.panel(dialog, "Claimed" + day, {0.16f, 0.36f, 0.22f, 0.95f});
        // Same place and size as the card made below, which therefore covers the marker
        // completely; change both together.
        HudStyle::at(marker.gameObject(), {.anchor = TopLeft, .x = x, .y = 190, .w = 226, .h = 470});
        HudStyle::at(HudStyle::label(marker.gameObject(), "Day", "DAY " + day, 36, HudStyle::kSoft).gameObject(),
                     {.anchor = Top, .y = 24, .w = 200, .h = 50});
        HudStyle::at(HudStyle::label(marker.gameObject(), "Done", "CLAIMED", 34, HudStyle::kGreen).gameObject(),
                     {.anchor = Centre, .w = 210, .h = 60});
        marker.gameObject().setActive(false);
        gifts.congratsRevert[static_cast<std::size_t>(i)] = marker.gameObject().ref();

        engine::Button& card = hud.button(dialog, "Day" + day, "", i == 6 ? HudStyle::kOrange : HudStyle::kBlue);
        HudStyle::at(card.gameObject(), {.anchor = TopLeft, .x = x, .y = 190, .w = 226, .h = 470});
        HudStyle::at(HudStyle::label(card.gameObject(), "Day", "DAY " + day, 40).gameObject(),
                     {.anchor = Top, .y = 24, .w = 200, .h = 56});
        // The gift grows with the day, from 110 to 170, and stays centred at 190 from the top. Day
        // 1 starts at 100 + (180 - 110) / 2 = 135 and day 7 at 105.
        const float iconSize = 110.0f + 10.0f * static_cast<float>(i);
        HudStyle::at(hud.picture(card.gameObject(), "Gift", "iconGift").gameObject(),
                     {.anchor = Top, .y = 100 + (180 - iconSize) / 2, .w = iconSize, .h = iconSize});
        HudStyle::at(hud.picture(card.gameObject(), "Coin", "iconCoin").gameObject(),
                     {.anchor = Bottom, .x = -58, .y = 52, .w = 54, .h = 54});
        HudStyle::at(HudStyle::label(card.gameObject(), "Coins", coins, 42, HudStyle::kGold).gameObject(),
                     {.anchor = Bottom, .x = 28, .y = 44, .w = 140, .h = 70});
        // Only the first day can be claimed before the calendar has looked at the days passed.
        card.setInteractable(i == 0);
        // Wired for all seven days; until a card is made interactable its handler is not reached
        // by a click.
        HudStyle::wire(card, gifts, kClaim[static_cast<std::size_t>(i)]);
        gifts.rewardAll[static_cast<std::size_t>(i)] = engine::Ref<engine::Button>::to(card);

        // The congratulation covers the calendar until it is closed.
        GameObject& overlay = style.screen(layer, "Congrats" + day, {0.0f, 0.0f, 0.0f, 0.6f});
        GameObject& box = style.dialog(overlay, "Box", "DAY " + day + " GIFT!", {.anchor = Centre, .w = 900, .h = 520});
        HudStyle::at(hud.picture(box, "Gift", "iconGift").gameObject(),
                     {.anchor = Top, .x = -150, .y = 130, .w = 200, .h = 200});
        HudStyle::at(hud.picture(box, "Coin", "iconCoin").gameObject(),
                     {.anchor = Top, .x = 90, .y = 170, .w = 100, .h = 100});
        HudStyle::at(HudStyle::label(box, "Coins", coins, 88, HudStyle::kGold).gameObject(),
                     {.anchor = Top, .x = 250, .y = 160, .w = 260, .h = 120});
        engine::Button& collect = hud.button(box, "Day" + day + "Close", "COLLECT", HudStyle::kGreen, 48.0f);
        collect.cancel = true;
        HudStyle::at(collect.gameObject(), {.anchor = Bottom, .y = 40, .w = 420, .h = 120});
        // Uses the same index as the claim, so COLLECT on day 3 calls day3Off.
        HudStyle::wire(collect, gifts, kClose[static_cast<std::size_t>(i)]);
        overlay.setActive(false);
        gifts.congrats[static_cast<std::size_t>(i)] = overlay.ref();
    }

    engine::Button& close = style.closeButton(dialog, kCloseButton);
    HudStyle::wire(close, menu, &MainMenuGUI::dailyGiftButtonFunctionalityAgain);
    // Hidden only after everything is in place; the menu holds the reference it needs to show the
    // layer.
    layer.setActive(false);
    return close;
}
