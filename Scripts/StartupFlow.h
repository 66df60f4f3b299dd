// Start-up until the start-up screen exists: one frame after the save manager's load, the
// scene it chose opens ("MainMenu" for a saved game, "Level1-1" for a new one).
#pragma once
#include <string>

#include "Engine/Object.h"

class StartupFlow : public eng::Component {
protected:
    void Update() override;

private:
    bool loaded_ = false;
};
