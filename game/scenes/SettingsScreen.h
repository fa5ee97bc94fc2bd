#pragma once
// The settings screen ("SettingsCanvas"): three tabs (sound, controls, about), the music and sound-effect
// switches, the choice of the hand the on-screen controls sit under, and the device's name. Hidden when the menu
// loads, so its controller's first frame comes when it first opens.
namespace engine {
class GameObject;
}

class MainMenuGUI;
class MenuStyle;
class RateManager;

class SettingsScreen {
public:
    static void build(const MenuStyle& style, engine::GameObject& canvas, MainMenuGUI& menu, RateManager& rate);
};
