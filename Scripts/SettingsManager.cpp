/*
 * Keeps the settings as an ordered list of pairs and copies them from and to the save record when
 * SavaManager loads and saves. GetSetting and SetSetting search it linearly by key.
 */
#include "Scripts/SettingsManager.h"

#include "Scripts/SingleInstance.h"

#include "Engine/Scene.h"

void SettingsManager::Awake() { ClaimInstance(instance_, this, SceneChanges::Survive); }

void SettingsManager::OnDestroy() { ReleaseInstance(instance_, this); }

bool SettingsManager::GetSetting(const std::string& key) const {
    for (auto& [k, v] : settingsDictionary)
        if (k == key) return v;
    return true;
}

void SettingsManager::SetSetting(const std::string& key, bool value) {
    for (auto& [k, v] : settingsDictionary)
        if (k == key) {
            v = value;
            return;
        }
    settingsDictionary.emplace_back(key, value);
}

void SettingsManager::loadData(SettingsData& _data) {
    for (auto& [k, v] : _data.settingsDictionary.Entries()) SetSetting(k, v);
}

void SettingsManager::saveData(SettingsData& _data) {
    // Cleared first so the record ends up with exactly this list, in this order.
    _data.settingsDictionary.Clear();
    for (auto& [k, v] : settingsDictionary) _data.settingsDictionary.Set(k, v);
}
