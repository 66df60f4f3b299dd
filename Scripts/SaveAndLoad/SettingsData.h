// The saved settings: "Music", "SoundFX" and "Vibration", each on or off.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/SaveAndLoad/SerializableDictionary.h"

struct SettingsData {
    // Every setting there is, in the order a new record adds them; all on by default.
    static const std::vector<std::string>& DefaultKeys();

    SerializableDictionary<std::string, bool> settingsDictionary;

    SettingsData();

    // The file's text: runs the dictionary's before-writing hook first.
    nlohmann::ordered_json ToJson();
    // Reads a parsed file; false with a message when it is not a settings record at all.
    // Pairs of the wrong type are left out with an error line; a setting the file lacks
    // keeps its default.
    static bool FromJson(const nlohmann::json& j, SettingsData& out, std::string& error);
};
