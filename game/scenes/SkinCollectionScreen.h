#pragma once
// The skin collection ("SkinCollection"): two tabs, the skin list (a card per lockable skin, named by its index,
// each with its picture, lock sign and selection ring) and the ground list (the arenas' floors, named likewise),
// the coin balance, and the unlock panel that a lock sign opens.
#include <functional>

namespace engine {
class GameObject;
}

class MainMenuGUI;
class MenuStyle;
struct DataAssets;

class SkinCollectionScreen {
public:
    static constexpr const char* kCoinUnlockButton = "CoinUnlockButton";
    static constexpr const char* kAdUnlockButton = "AdUnlockButton";

    // Returns what the menu's skins button does: open the collection on its skins tab.
    static std::function<void()> build(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu,
                                       engine::GameObject& menuObject, DataAssets& assets);
};
