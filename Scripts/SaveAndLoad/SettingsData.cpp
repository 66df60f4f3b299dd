/*
 * Builds, writes and reads the settings record. DefaultKeys drives both ends: the constructor
 * turns its keys on, and FromJson adds those a file lacks. In both directions the dictionary's two
 * public lists are the go-between, so ToJson fills them before reading them and FromJson fills
 * them before rebuilding the entries.
 */
#include "Scripts/SaveAndLoad/SettingsData.h"
#include "Scripts/GameIds.h"

#include "Engine/Log.h"

const std::vector<std::string>& SettingsData::DefaultKeys() {
    static const std::vector<std::string> keys = {SettingKeys::MUSIC, SettingKeys::SOUND_FX, SettingKeys::VIBRATION};
    return keys;
}

SettingsData::SettingsData() {
    for (auto& key : DefaultKeys()) settingsDictionary.Set(key, true);
}

nlohmann::ordered_json SettingsData::ToJson() {
    // Without the hook the lists would be empty or out of date, since Set changes just the
    // entries.
    settingsDictionary.OnBeforeSerialize();
    return {{"settingsDictionary", {{"keys", settingsDictionary.keys}, {"values", settingsDictionary.values}}}};
}

bool SettingsData::FromJson(const nlohmann::json& j, SettingsData& out, std::string& error) {
    if (!j.is_object()) {
        error = "the settings file holds no JSON object";
        return false;
    }
    auto dict = j.find("settingsDictionary");
    if (dict == j.end() || !dict->is_object()) {
        error = "the settings file has no \"settingsDictionary\" object";
        return false;
    }
    // `out` may already hold lists; the two failures above return before changing it.
    out.settingsDictionary.keys.clear();
    out.settingsDictionary.values.clear();
    auto keys = dict->find("keys");
    auto values = dict->find("values");
    const bool keysOk = keys != dict->end() && keys->is_array();
    const bool valuesOk = values != dict->end() && values->is_array();
    if (!keysOk || !valuesOk) eng::Log::Error("Settings: \"keys\" or \"values\" is not a list; the defaults stand in");
    if (keysOk && valuesOk) {
        // A pair of the wrong type is left out whole, so the pairs after it keep their partners.
        const size_t n = std::min(keys->size(), values->size());
        // Keys ["Music", 5, "Vibration"] with values [true, true, false] keep Music on and
        // Vibration off; index 1 is skipped and SoundFX gets its default below.
        for (size_t i = 0; i < n; ++i) {
            const auto& k = (*keys)[i];
            const auto& v = (*values)[i];
            if (!k.is_string() || !v.is_boolean()) {
                eng::Log::Error("Settings: pair " + std::to_string(i) + " is not a name and true or false; left out");
                continue;
            }
            out.settingsDictionary.keys.push_back(k.get<std::string>());
            out.settingsDictionary.values.push_back(v.get<bool>());
        }
        // The unpaired tail, so the after-reading hook sees the lists' real lengths.
        for (size_t i = n; i < keys->size(); ++i)
            if ((*keys)[i].is_string()) out.settingsDictionary.keys.push_back((*keys)[i].get<std::string>());
        // n is the shorter length, so at most one of these two loops runs. Three keys and two
        // values give lists of 3 and 2, which the hook reports.
        for (size_t i = n; i < values->size(); ++i)
            if ((*values)[i].is_boolean()) out.settingsDictionary.values.push_back((*values)[i].get<bool>());
    }
    out.settingsDictionary.OnAfterDeserialize();
    for (auto& key : DefaultKeys())
        if (!out.settingsDictionary.ContainsKey(key)) {
            eng::Log::Error("Settings: no \"" + key + "\" in the file; it is on");
            out.settingsDictionary.Set(key, true);
        }
    return true;
}
