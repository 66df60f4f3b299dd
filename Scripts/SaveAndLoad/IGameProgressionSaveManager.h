// A component that takes part in saving the progression record.
#pragma once
#include "Scripts/SaveAndLoad/GameProgressionData.h"

class IGameProgressionSaveManager {
public:
    virtual ~IGameProgressionSaveManager() = default;
    // Takes its state from the current record.
    virtual void loadData(GameProgressionData& _data) = 0;
    // Writes its state into the save manager's record slot (in place, or a new record).
    virtual void saveData(GameProgressionData& _data) = 0;
};
