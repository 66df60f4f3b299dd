// The development shortcuts of levels and the menu answer only where development keys are on
// (a phone build, a scripted or --dev run); in a desktop player's window P is the pause key.
#pragma once
#include "Engine/Input.h"
#include "Engine/Screen.h"

inline bool DevelopmentKeyDown(eng::Key k) {
    return eng::Application::developmentKeys() && eng::Input::GetKeyDown(k);
}
