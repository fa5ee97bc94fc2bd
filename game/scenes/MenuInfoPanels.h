#pragma once
// The menu's smaller screens: the ranking, the rules (the controls of every input device), free coins for an
// advertisement, the player profile with the statistics, and the rewards overview. Each is hidden when the menu
// loads and closes back to the main menu.
namespace engine {
class GameObject;
}

class MainMenuGUI;
class MenuStyle;
class ReplayDesk;

class MenuInfoPanels {
public:
    static constexpr const char* kFreeCoinsButton = "WatchForCoinsButton";
    static constexpr const char* kWatchBestButton = "WatchBestRunButton";

    // replays: where the WATCH buttons of the ranking's rows and of the profile ask (none: nothing to watch).
    static void ranking(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu,
                        ReplayDesk* replays = nullptr);
    static void rules(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu);
    static void freeCoins(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu);
    static void profile(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu,
                        ReplayDesk* replays = nullptr);
    static void rewards(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu);
};
