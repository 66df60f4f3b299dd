#include "Scripts/UI/OptionsToggle.h"

#include "Engine/Log.h"
#include "Scripts/SettingsManager.h"

void OptionsToggle::SetupAudio() {
    if (!toggle) return;
    bool on = toggle->isOn();
    if (on) eng::Log::Info("toggle is on!");
    float level = on ? kOnLevel : kOffLevel;
    // FIXME: the mixer's levels come with the audio module; until then only the key is stored.
    (void)level;
    if (auto* settings = SettingsManager::instance()) settings->SetSetting(settingsName, on);
}
