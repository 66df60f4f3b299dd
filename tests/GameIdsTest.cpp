// Every scene the game can load is one the game registers.
#include <gtest/gtest.h>

#include "Engine/App.h"
#include "Engine/Scene.h"
#include "Scenes/Scenes.h"
#include "Scripts/GameIds.h"

TEST(GameIds, EveryLoadableSceneIsRegistered) {
    eng::ResetEngine();
    eng::SceneManager::ResetBuilders();
    scenes::RegisterAll();
    for (const char* name : SceneNames::ALL) EXPECT_TRUE(eng::SceneManager::IsRegistered(name)) << name;
    eng::SceneManager::ResetBuilders();
    eng::ResetEngine();
}
