#include "Scenes/Scenes.h"

#include "Engine/Scene.h"

namespace scenes {

void RegisterAll() {
    eng::SceneManager::Register(kStartup, [](eng::Scene&) { BuildStartup(); });
    eng::SceneManager::Register("MainMenu", [](eng::Scene&) { BuildMainMenu(); });
    eng::SceneManager::Register("Level", [](eng::Scene&) { BuildLevel(); });
    eng::SceneManager::Register("ChallengeLevel", [](eng::Scene&) { BuildChallengeLevel(); });
    eng::SceneManager::Register("Level1-1", [](eng::Scene&) { BuildTutorialLevel1(); });
    eng::SceneManager::Register("Level1-2", [](eng::Scene&) { BuildTutorialLevel2(); });
}

}  // namespace scenes
