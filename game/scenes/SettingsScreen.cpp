/*
 * Builds the settings layer, puts its SettingsUI controller on it and links the two with the menu.
 * Three panels share one place under a row of tabs; the controller's handlers are wired to the
 * tabs, while the gold and blue of the tab buttons is kept by listeners added here. The build
 * reads links from the menu as well as writing some, so those have to be filled in before it runs.
 */
#include "game/scenes/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/RateManager.h"
#include "game/frontend/SettingsUI.h"
#include "game/scenes/MenuStyle.h"

#include <string>
#include <vector>

using engine::GameObject;
using Align = engine::Text::HorizontalAlign;
using enum Anchor;

namespace {

// Only the height and the first state differ between switches. Rows are 90 high, so heights of 40
// and 170 leave 40 between them.
engine::Toggle& toggle(const HudStyle& hud, GameObject& parent, const std::string& name, const std::string& label,
                       float y, bool isOn) {
    const engine::Widgets::Look box{
        hud.sprite("panel"), nullptr, {0.16f, 0.2f, 0.36f, 1.0f}, engine::Color::white(), 44.0f};
    engine::Toggle& t = engine::Widgets::toggle(parent, name, label, box, hud.sprite("circle"), HudStyle::kGreen, isOn);
    HudStyle::at(t.gameObject(), {.anchor = TopLeft, .x = 120, .y = y, .w = 900, .h = 90});
    return t;
}

// The panels of the tabs lie on top of each other, so one at a time may be active. The tab buttons
// end at 130 + 96 = 226, just above the panel's 250.
GameObject& tabPanel(GameObject& dialog, const std::string& name) {
    GameObject& panel = engine::Widgets::empty(dialog, name);
    HudStyle::at(panel, {.anchor = Top, .y = 250, .w = 1240, .h = 500});
    return panel;
}

// Choosing one hand clears the other, so the two switches act as one choice.
void oneOf(engine::Toggle& a, engine::Toggle& b) {
    // Works one way only, so the caller links both directions. Turning one switch off turns the
    // other on, which keeps them from both being off. The echo from the second switch asks the
    // first for the value it already has. The listener holds a Ref and tests it, as the other
    // switch may be gone.
    a.onValueChanged.addListener([other = engine::Ref<engine::Toggle>::to(b)](bool on) {
        if (other) other->setIsOn(!on);
    });
}

}  // namespace

void SettingsScreen::build(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu, RateManager& rate) {
    const HudStyle& hud = style.hud;
    GameObject& layer = style.screen(canvas, "SettingsCanvas");
    menu.settingsCanvas = layer.ref();
    auto& settings = layer.addComponent<SettingsUI>();
    settings.mainMenuCanvas = menu.mainMenuCanvas;
    // The screen is one canvas here; both fields name it, so closing hides it once.
    settings.settingsMenuCanvas = layer.ref();
    settings.settingsMenuCanvas2 = layer.ref();
    // Copies the link as it is now. The skin collection's build sets it, so that screen has to be
    // built before this one.
    settings.skinsPanelNewReference = menu.skinsPanelNew;

    GameObject& dialog = style.dialog(layer, "Settings", "SETTINGS", {.anchor = Centre, .w = 1400, .h = 880});

    GameObject& sound = tabPanel(dialog, "SoundPanel");
    settings.toggleBgSound = engine::Ref<engine::Toggle>::to(toggle(hud, sound, "MusicToggle", "MUSIC", 40, true));
    settings.toggleSoundEffects = engine::Ref<engine::Toggle>::to(
        toggle(hud, sound, "EffectsToggle", "SOUND EFFECTS", 170, true));

    GameObject& controls = tabPanel(dialog, "ControlsPanel");
    engine::Toggle& left = toggle(hud, controls, "LeftHandToggle", "JOYSTICK ON THE LEFT", 40, true);
    engine::Toggle& right = toggle(hud, controls, "RightHandToggle", "JOYSTICK ON THE RIGHT", 170, false);
    // The two switches start as opposites, on and off, because the listeners act only on a change
    // and would not correct an equal start.
    oneOf(left, right);
    oneOf(right, left);
    settings.togglePreferenceLeft = engine::Ref<engine::Toggle>::to(left);
    settings.togglePreferenceRight = engine::Ref<engine::Toggle>::to(right);
    engine::Text& hint = HudStyle::label(controls, "Hint",
                                         "Where the on-screen joystick sits; the sprint button takes the other side. "
                                         "The next match uses it.",
                                         30, HudStyle::kSoft);
    hint.wrap = true;
    HudStyle::at(hint.gameObject(), {.anchor = TopLeft, .x = 120, .y = 300, .w = 1000, .h = 100});
    // The controls and about panels start hidden and the sound panel stays active, in step with
    // light(0) below.
    controls.setActive(false);

    GameObject& about = tabPanel(dialog, "AboutPanel");
    engine::Text& device = HudStyle::label(about, "DeviceName", "", 40, engine::Color::white());
    HudStyle::at(device.gameObject(), {.anchor = Top, .y = 30, .w = 1000, .h = 60});
    menu.deviceNameSettings = engine::Ref<engine::Text>::to(device);
    // The version is joined to the text at compile time, so COIL_VERSION has to be defined as a
    // string literal.
    HudStyle::at(HudStyle::label(about, "Version", "COIL ARENA " COIL_VERSION, 32, HudStyle::kSoft).gameObject(),
                 {.anchor = Top, .y = 100, .w = 1000, .h = 50});
    engine::Button& rateButton = hud.button(about, "RateGameButton", "RATE THE GAME", HudStyle::kOrange, 40.0f);
    HudStyle::at(rateButton.gameObject(), {.anchor = Top, .x = -260, .y = 220, .w = 460, .h = 110});
    // Two handlers hang on this one button, the settings controller's and the rate manager's; the
    // sign-in button below is doubled in the same way with the menu.
    HudStyle::wire(rateButton, settings, &SettingsUI::onRate);
    HudStyle::wire(rateButton, rate, &RateManager::rateGame);
    engine::Button& login = hud.button(about, "SignInButton", "SIGN IN", HudStyle::kBlue, 40.0f);
    HudStyle::at(login.gameObject(), {.anchor = Top, .x = 260, .y = 220, .w = 460, .h = 110});
    HudStyle::wire(login, settings, &SettingsUI::OnCheckLogin);
    HudStyle::wire(login, menu, &MainMenuGUI::onLeaderboard);
    about.setActive(false);

    // The field names do not match the tabs: the background panel is the controls tab and the
    // skins panel is the about tab. The second set of three below must name the same panels in the
    // same order.
    settings.settingsSettingPanel = sound.ref();
    settings.settingsBackgroundPanel = controls.ref();
    settings.settingsSkinsPanel = about.ref();
    // Closing puts the first tab back.
    settings.settingPanel = sound.ref();
    settings.groundPanel = controls.ref();
    settings.skinsPanel = about.ref();

    // One row per tab. The row's index is also the number that light() takes, and row 0 has to be
    // the tab whose panel starts active. Buttons 360 wide at steps of 400 leave 40 between them.
    struct Tab {
        const char* name;
        const char* text;
        void (SettingsUI::*handler)();
        float x;
    };
    const Tab tabs[] = {{"SoundTab", "SOUND", &SettingsUI::settingsPanelSetting, -400},
                        {"ControlsTab", "CONTROLS", &SettingsUI::settinngsBackPanel, 0},
                        {"AboutTab", "ABOUT", &SettingsUI::settingsSkinPanel, 400}};
    std::vector<engine::Ref<engine::Image>> faces;
    std::vector<engine::Button*> buttons;
    for (const Tab& t : tabs) {
        engine::Button& b = hud.button(dialog, t.name, t.text, HudStyle::kBlue, 40.0f);
        HudStyle::at(b.gameObject(), {.anchor = Top, .x = t.x, .y = 130, .w = 360, .h = 96});
        HudStyle::wire(b, settings, t.handler);
        faces.push_back(engine::Ref<engine::Image>::to(*b.gameObject().getComponent<engine::Image>()));
        buttons.push_back(&b);
    }
    // The open tab's button is gold, the others blue; the first tab is open whenever the screen opens.
    const auto light = [faces](std::size_t open) {
        // The lambda has its own copy of the list, since the local vector is gone by the time a
        // press comes. That is why light is made after the loop has filled faces; a button added
        // later would not be coloured.
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (faces[i]) faces[i]->color = i == open ? HudStyle::kGold : HudStyle::kBlue;
        }
    };
    // The index is captured by value, so each button lights its own place in the row.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->onClick.addListener([light, i] { light(i); });
    light(0);
    engine::Button& close = style.closeButton(dialog, "SettingsClose");
    HudStyle::wire(close, settings, &SettingsUI::OnCloseGUI);
    // The colours live outside the controller, so closing has to reset them here as well;
    // otherwise the next opening would show the last tab's button in gold.
    close.onClick.addListener([light] { light(0); });
    layer.setActive(false);
}
