// Registers every scene of the game with the engine.
#pragma once
#include <string>

namespace scenes {

// The start-up scene's name.
inline constexpr const char* kStartup = "Loading";

void RegisterAll();

// Builders, one per scene file.
void BuildStartup();
void BuildMainMenu();
void BuildLevel();
void BuildChallengeLevel();

}  // namespace scenes
