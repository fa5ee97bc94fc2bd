/*
 * Ties four toggles to stored choices and switches panels by activating and deactivating their
 * objects. start connects the handlers before it sets the toggles, so a toggle that changes during
 * setup takes the same path as a press: its handler reads the toggle and stores the result. The
 * two sound choices go through GameSettings, the control side straight to the preferences store.
 * The tab methods and OnCloseGUI only change which objects are active.
 */
#include "game/frontend/SettingsUI.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/settings/GameSettings.h"

void SettingsUI::listen(const engine::Ref<engine::Toggle>& toggle, void (SettingsUI::*handler)()) {
    // Held weakly: this screen holds the toggle, so the toggle must not hold the screen; and once the screen is
    // gone the handler does nothing.
    const auto self = engine::Ref<SettingsUI>::to(*this);
    toggle->onValueChanged.addListener([self, handler](bool) {
        if (self) (*self.*handler)();
    });
}

void SettingsUI::start() {
    listen(toggleBgSound, &SettingsUI::ToggleBackgroundMusic);
    listen(toggleSoundEffects, &SettingsUI::ToggleSoundEffects);
    listen(togglePreferenceLeft, &SettingsUI::ToggleControlPrefs);
    listen(togglePreferenceRight, &SettingsUI::ToggleControlPrefs);
    mainMenuCanvas->setActive(false);
    // Stored values run opposite to the toggles: 0 shows as on and anything else as off, matching
    // the 0 and 1 the handlers write.
    toggleBgSound->setIsOn(GameSettings::Instance(engine()).IsEnabledSound() == 0);
    toggleSoundEffects->setIsOn(GameSettings::Instance(engine()).IsEffectsMuted() == 0);
    // The right toggle is set last, so the stored side ends up as the right toggle shows it.
    const bool right = engine().preferences().getInt("ControlPref") == 1;
    // The stored side had to be read before this line, because a change here runs
    // ToggleControlPrefs, which stores the right toggle as it stands. With 1 stored and the right
    // toggle still off, turning the left one off writes 0; the next line turns the right one on
    // and writes 1 again.
    togglePreferenceLeft->setIsOn(!right);
    togglePreferenceRight->setIsOn(right);
}

void SettingsUI::ToggleBackgroundMusic() {
    GameSettings& settings = GameSettings::Instance(engine());
    // 0 plays the music, 1 switches it off.
    settings.SetSoundEnabled(toggleBgSound->isOn() ? 0 : 1);
    engine::log::info("ToggleBackgroundMusic == {}", settings.IsEnabledSound());
}

void SettingsUI::ToggleSoundEffects() {
    GameSettings& settings = GameSettings::Instance(engine());
    settings.SetEffectsMuted(toggleSoundEffects->isOn() ? 0 : 1);
    engine::log::info("ToggleSoundEffects == {}", settings.IsEffectsMuted());
}

// Both side toggles lead here, but only the right one is read, so the left toggle's state never
// decides what is stored.
void SettingsUI::ToggleControlPrefs() {
    engine().preferences().setInt("ControlPref", togglePreferenceRight->isOn() ? 1 : 0);
}

void SettingsUI::showTab(bool setting, bool background, bool skins) {
    engine::log::info("calling");
    settingsSettingPanel->setActive(setting);
    settingsBackgroundPanel->setActive(background);
    settingsSkinsPanel->setActive(skins);
}

// Each tab passes a single true, so opening one panel also hides the other two.
void SettingsUI::settingsPanelSetting() { showTab(true, false, false); }
void SettingsUI::settinngsBackPanel() { showTab(false, true, false); }
void SettingsUI::settingsSkinPanel() { showTab(false, false, true); }

void SettingsUI::OnCloseGUI() {
    settingsMenuCanvas->setActive(false);
    settingsMenuCanvas2->setActive(false);
    // Of the inner panels reset here only this one is left active.
    settingPanel->setActive(true);
    skinsPanel->setActive(false);
    groundPanel->setActive(false);
    mainMenuCanvas->setActive(true);
    skinsPanelNewReference->setActive(false);
}

void SettingsUI::onRate() { engine::log::info("yes"); }

void SettingsUI::OnCheckLogin() {}

void SettingsUI::expectLinks(engine::LinkList& links) const {
    links.expect("mainMenuCanvas", mainMenuCanvas);
    links.expect("settingsMenuCanvas", settingsMenuCanvas);
    links.expect("settingsMenuCanvas2", settingsMenuCanvas2);
    links.expect("settingsSettingPanel", settingsSettingPanel);
    links.expect("settingsBackgroundPanel", settingsBackgroundPanel);
    links.expect("settingsSkinsPanel", settingsSkinsPanel);
    links.expect("settingPanel", settingPanel);
    links.expect("skinsPanel", skinsPanel);
    links.expect("groundPanel", groundPanel);
    links.expect("skinsPanelNewReference", skinsPanelNewReference);
    links.expect("toggleBgSound", toggleBgSound);
    links.expect("toggleSoundEffects", toggleSoundEffects);
    links.expect("togglePreferenceLeft", togglePreferenceLeft);
    links.expect("togglePreferenceRight", togglePreferenceRight);
}
