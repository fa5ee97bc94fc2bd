#include "game/frontend/SettingsUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/settings/GameSettings.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void setOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->setIsOn(on);
}

}  // namespace

void SettingsUI::listen(const engine::Ref<engine::Toggle>& toggle, const char* name, void (SettingsUI::*handler)()) {
    if (!toggle) {
        engine::log::error("SettingsUI: no {} linked", name);
        return;
    }
    // Held weakly: this screen holds the toggle, so the toggle must not hold the screen; and once the screen is
    // gone the handler does nothing.
    const auto self = engine::Ref<SettingsUI>::to(*this);
    toggle->onValueChanged.addListener([self, handler](bool) {
        if (self) (*self.*handler)();
    });
}

void SettingsUI::start() {
    listen(toggleBgSound, "toggleBgSound", &SettingsUI::ToggleBackgroundMusic);
    listen(toggleSoundEffects, "toggleSoundEffects", &SettingsUI::ToggleSoundEffects);
    listen(togglePreferenceLeft, "togglePreferenceLeft", &SettingsUI::ToggleControlPrefs);
    listen(togglePreferenceRight, "togglePreferenceRight", &SettingsUI::ToggleControlPrefs);
    setActive(mainMenuCanvas, false);
    setOn(toggleBgSound, GameSettings::Instance(engine()).IsEnabledSound() == 0);
    setOn(toggleSoundEffects, GameSettings::Instance(engine()).IsEffectsMuted() == 0);
    // The right toggle is set last, so the stored side ends up as the right toggle shows it.
    if (engine().preferences().getInt("ControlPref") == 1) {
        setOn(togglePreferenceLeft, false);
        setOn(togglePreferenceRight, true);
    } else {
        setOn(togglePreferenceLeft, true);
        setOn(togglePreferenceRight, false);
    }
}

void SettingsUI::ToggleBackgroundMusic() {
    if (!toggleBgSound) {
        engine::log::error("SettingsUI: no toggleBgSound linked; the music switch is left as it is");
        return;
    }
    GameSettings& settings = GameSettings::Instance(engine());
    // 0 plays the music, 1 switches it off.
    settings.SetSoundEnabled(toggleBgSound->isOn() ? 0 : 1);
    engine::log::info("ToggleBackgroundMusic == {}", settings.IsEnabledSound());
}

void SettingsUI::ToggleSoundEffects() {
    if (!toggleSoundEffects) {
        engine::log::error("SettingsUI: no toggleSoundEffects linked; the effects switch is left as it is");
        return;
    }
    GameSettings& settings = GameSettings::Instance(engine());
    settings.SetEffectsMuted(toggleSoundEffects->isOn() ? 0 : 1);
    engine::log::info("ToggleSoundEffects == {}", settings.IsEffectsMuted());
}

void SettingsUI::ToggleControlPrefs() {
    if (!togglePreferenceRight) {
        engine::log::error("SettingsUI: no togglePreferenceRight linked; the control side is left as it is");
        return;
    }
    engine().preferences().setInt("ControlPref", togglePreferenceRight->isOn() ? 1 : 0);
}

void SettingsUI::showTab(bool setting, bool background, bool skins) {
    engine::log::info("calling");
    setActive(settingsSettingPanel, setting);
    setActive(settingsBackgroundPanel, background);
    setActive(settingsSkinsPanel, skins);
}

void SettingsUI::settingsPanelSetting() { showTab(true, false, false); }
void SettingsUI::settinngsBackPanel() { showTab(false, true, false); }
void SettingsUI::settingsSkinPanel() { showTab(false, false, true); }

void SettingsUI::OnCloseGUI() {
    setActive(settingsMenuCanvas, false);
    setActive(settingsMenuCanvas2, false);
    setActive(settingPanel, true);
    setActive(skinsPanel, false);
    setActive(groundPanel, false);
    setActive(mainMenuCanvas, true);
    setActive(skinsPanelNewReference, false);
}

void SettingsUI::onRate() { engine::log::info("yes"); }

void SettingsUI::OnCheckLogin() {}

void SettingsUI::detached() {
    for (engine::Ref<engine::GameObject>* object :
         {&mainMenuCanvas, &settingsMenuCanvas, &settingsMenuCanvas2, &settingsSettingPanel, &settingsBackgroundPanel,
          &settingsSkinsPanel, &settingPanel, &skinsPanel, &groundPanel, &skinsPanelNewReference}) {
        object->reset();
    }
    for (engine::Ref<engine::Toggle>* toggle :
         {&toggleBgSound, &toggleSoundEffects, &togglePreferenceLeft, &togglePreferenceRight}) {
        toggle->reset();
    }
}
