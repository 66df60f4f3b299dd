/*
 * Reads the switch once, so the mixer level and the stored setting agree; with no switch assigned,
 * neither is touched.
 */
#include "Scripts/UI/OptionsToggle.h"

#include "Engine/AudioMixer.h"
#include "Engine/Log.h"
#include "Scripts/SettingsManager.h"

void OptionsToggle::SetupAudio() {
    if (!toggle) return;
    bool on = toggle->isOn();
    if (on) eng::Log::Info("toggle is on!");
    float level = on ? kOnLevel : kOffLevel;
    if (!parameterName.empty()) eng::AudioMixer::SetFloat(parameterName, level);
    if (auto* settings = SettingsManager::instance()) settings->SetSetting(settingsName, on);
}
