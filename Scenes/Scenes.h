// Registers every scene of the game with the engine.
#pragma once
#include <string>

#include "Engine/Object.h"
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
// The long-lived audio manager with its sound lists (part of the start-up scene).
void BuildAudioManager();
// The floating message template that GameManager copies over the current screen.
eng::Prefab FloatingTextTemplate();

}  // namespace scenes
