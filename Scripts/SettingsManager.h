// The player's settings ("Music", "SoundFX", "Vibration"), in the order they were first added;
// it takes part in saving the settings record.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"
#include "Scripts/SaveAndLoad/ISettingsSaveManager.h"

class SettingsManager : public eng::Component, public ISettingsSaveManager {
public:
    static SettingsManager* instance() { return instance_.get(); }

    std::vector<std::pair<std::string, bool>> settingsDictionary;

    // A missing key reads as on, the default of every setting.
    bool GetSetting(const std::string& key) const;
    void SetSetting(const std::string& key, bool value);

    // Adds the record's settings in its order; a key already here takes the record's value.
    void loadData(SettingsData& _data) override;
    void saveData(SettingsData& _data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<SettingsManager> instance_;
};
