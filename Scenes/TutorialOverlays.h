// The guided starts of the two tutorial levels: dimming layer, instruction labels and the
// animated gesture hints, built into the level's interface between its top bar and panels.
#pragma once
#include "Engine/Object.h"

class LevelManager;

namespace scenes {

// Chapter 1, level 1: three instructions placed in the level's world.
void BuildTutorial1Overlay(eng::GameObject* canvas, LevelManager& level);
// Chapter 1, level 2: one instruction screen on the interface.
void BuildTutorial2Overlay(eng::GameObject* canvas, LevelManager& level);

}  // namespace scenes
