#pragma once
// The gift calendar ("DailyGifts"): seven day cards with their coins, the congratulation shown when a day is
// claimed, the claimed marker that replaces a card once that is closed, and the calendar's own coin balance.
// Days not reached yet start locked; the calendar's controller unlocks the claimable ones.
namespace engine {
class Button;
class GameObject;
}  // namespace engine

class MainMenuGUI;
class MenuStyle;
struct DataAssets;

class GiftCalendarPanel {
public:
    static constexpr const char* kCloseButton = "GiftsClose";
    // Day d's card is "Day<d>" and its congratulation's close button "Day<d>Close".
    static engine::Button& build(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu,
                                 DataAssets& assets);
};
