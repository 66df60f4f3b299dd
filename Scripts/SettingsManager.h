// The player's settings ("Music", "SoundFX", "Vibration"), in the order they were first added.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"

class SettingsManager : public eng::Component {
public:
    static SettingsManager* instance() { return instance_.get(); }

    std::vector<std::pair<std::string, bool>> settingsDictionary;

    // A missing key reads as on, the default of every setting.
    bool GetSetting(const std::string& key) const;
    void SetSetting(const std::string& key, bool value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<SettingsManager> instance_;
};
