/*
 * Moves each setting between the store and its switch under one shared key, reading on enable and
 * writing on disable; a missing switch or settings manager skips the move.
 */
#include "Scripts/UI/SettingsPanelUI.h"
#include "Scripts/GameIds.h"

#include "Scripts/SettingsManager.h"

namespace {
// A switch set to another state fires its change, which its OptionsToggle acts on.
void Load(eng::Toggle* toggle, const char* key) {
    SettingsManager* settings = SettingsManager::instance();
    if (toggle && settings) toggle->SetIsOn(settings->GetSetting(key));
}
void Store(const eng::Toggle* toggle, const char* key) {
    SettingsManager* settings = SettingsManager::instance();
    if (toggle && settings) settings->SetSetting(key, toggle->isOn());
}
}  // namespace

void SettingsPanelUI::OnEnable() {
    Load(musicToggle, SettingKeys::MUSIC);
    Load(soundFXToggle, SettingKeys::SOUND_FX);
    Load(vibrationToggle, SettingKeys::VIBRATION);
}

// Writes the switches' final state whether or not they changed, so the store ends up with what was
// shown.
void SettingsPanelUI::OnDisable() {
    Store(musicToggle, SettingKeys::MUSIC);
    Store(soundFXToggle, SettingKeys::SOUND_FX);
    Store(vibrationToggle, SettingKeys::VIBRATION);
}
