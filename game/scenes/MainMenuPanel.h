#pragma once
// The main menu's own panel ("MainMenuCanvas"): the logo, the coin balance, the device's name, the two mode
// buttons and the buttons that open the other screens. The panel's object is made first (the other screens
// return to it) and filled last, once the screens its buttons open exist.
#include <functional>

namespace engine {
class GameObject;
}

class MainMenuGUI;
class MenuStyle;
class coinsUpdate;
struct DataAssets;

class MainMenuPanel {
public:
    // Button names that automated runs press.
    static constexpr const char* kEndlessButton = "EndlessButton";
    static constexpr const char* kTimedButton = "TimedButton";

    // `openSkins` shows the skin collection on its skins tab.
    // Returns the main coin label's updater.
    static coinsUpdate& build(const MenuStyle& style, engine::GameObject& panel, MainMenuGUI& menu, DataAssets& assets,
                              std::function<void()> openSkins);
};
