// A component that takes part in saving the settings record.
#pragma once
#include "Scripts/SaveAndLoad/SettingsData.h"

class ISettingsSaveManager {
public:
    virtual ~ISettingsSaveManager() = default;
    virtual void loadData(SettingsData& _data) = 0;
    virtual void saveData(SettingsData& _data) = 0;
};
