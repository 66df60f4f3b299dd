#include "Scripts/SettingsManager.h"

#include "Engine/Scene.h"

void SettingsManager::Awake() {
    if (instance_) {
        eng::GameObject::Destroy(&gameObject());
        return;
    }
    instance_.Reset(this);
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
}

void SettingsManager::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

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
