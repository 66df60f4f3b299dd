// Registers every scene of the game with the engine.
#pragma once
#include <string>

#include "Scripts/GameIds.h"

namespace scenes {

// The start-up scene's name.
inline constexpr const char* kStartup = SceneNames::LOADING;

void RegisterAll();

// Builders, one per scene file.
void BuildStartup();
void BuildLoadingScreen();  // the start-up screen, part of the start-up scene
void BuildMainMenu();
void BuildLevel();
void BuildChallengeLevel();
void BuildTutorialLevel1();  // "Level1-1"
void BuildTutorialLevel2();  // "Level1-2"

}  // namespace scenes
