// The progression fields, listed once. The progression file, the copies between GameManager
// and the save record, the state dump and the driver's field setting all walk this one table,
// so a field added here is saved, loaded, dumped and settable at once.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/SaveAndLoad/GameProgressionData.h"

class GameManager;

struct ProgressionFields {
    // The record as the file holds it: every key, in declared order.
    static nlohmann::ordered_json ToJson(const GameProgressionData& record);
    // Sets the fields whose keys the object holds. A value of the wrong type or out of the
    // number range leaves the field as it was and adds a line to `problems`. False (with a
    // message) only when `j` is not an object at all.
    static bool FromJson(const nlohmann::json& j, GameProgressionData& record, std::vector<std::string>& problems,
                         std::string& error);

    // The manager's player state: the record's fields plus currentCheckInTime and
    // currentBejingTime, times as ISO text.
    static nlohmann::ordered_json ManagerToJson(const GameManager& manager);
    // One manager field from a JSON value (times as text); false with a message when the field
    // is unknown or the value does not fit it. Chapter records change in place, so the save
    // record that shares them sees the change.
    static bool SetManagerField(GameManager& manager, const std::string& name, const nlohmann::json& value,
                                std::string& error);

    // Copies the fields both hold in the same form, that is all but the times, whose rules
    // differ between load and save. Lists are copied; chapter records are shared, not copied.
    static void CopyToManager(const GameProgressionData& record, GameManager& manager);
    static void CopyToRecord(const GameManager& manager, GameProgressionData& record);
};
