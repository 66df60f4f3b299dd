// Start-up until the start-up screen and the saves exist: a new game's record is loaded
// into GameManager, then the selected level opens.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Scripts/SaveAndLoad/GameProgressionData.h"

class StartupFlow : public eng::Component {
public:
    std::string nextSceneName = "Level";

protected:
    void Start() override;
    void Update() override;

private:
    bool loaded_ = false;
};
