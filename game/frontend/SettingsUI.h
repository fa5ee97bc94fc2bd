#pragma once
// The settings screen of the menu: the background-music switch, a sound-effects switch that only re-applies the
// music switch, the choice of left-hand or right-hand on-screen controls (stored as "ControlPref", read when a
// match starts), three tabs, and the way back to the main menu. The screen's object is inactive while "Home"
// loads; its first frame comes when the menu first opens it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

class SettingsUI : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::GameObject> mainMenuCanvas;
    engine::Ref<engine::GameObject> settingsMenuCanvas;
    engine::Ref<engine::GameObject> settingsMenuCanvas2;
    // The three tabs.
    engine::Ref<engine::GameObject> settingsSettingPanel;
    engine::Ref<engine::GameObject> settingsBackgroundPanel;
    engine::Ref<engine::GameObject> settingsSkinsPanel;
    engine::Ref<engine::Toggle> toggleBgSound;
    engine::Ref<engine::Toggle> toggleSoundEffects;
    engine::Ref<engine::Toggle> togglePreferenceLeft;
    engine::Ref<engine::Toggle> togglePreferenceRight;
    // The panels that closing the screen resets.
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> skinsPanel;
    engine::Ref<engine::GameObject> groundPanel;
    engine::Ref<engine::GameObject> skinsPanelNewReference;

    // Links the toggles to the handlers, hides the main menu and shows the stored music and control choices
    // (a toggle that changes runs its handler at once, which is how a stored "MusicOn" of 1 pauses the music).
    void start() override;

    // The toggle handlers read the toggles themselves; the value an event passes is not used.
    void ToggleBackgroundMusic();
    // The sound-effects toggle: stores its own switch and silences or restores the effects only.
    void ToggleSoundEffects();
    void ToggleControlPrefs();

    // Tabs.
    void settingsPanelSetting();
    void settinngsBackPanel();
    void settingsSkinPanel();

    void OnCloseGUI();
    void onRate();
    void OnCheckLogin();

    void expectLinks(engine::LinkList& links) const override;

private:
    void listen(const engine::Ref<engine::Toggle>& toggle, void (SettingsUI::*handler)());
    void showTab(bool setting, bool background, bool skins);
};
