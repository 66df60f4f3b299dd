#include "Scripts/StartupFlow.h"

#include "Engine/Scene.h"
#include "Scripts/GameManager.h"

GameProgressionData& StartupFlow::record() {
    static GameProgressionData data;
    return data;
}

void StartupFlow::Start() {
    if (auto* gm = GameManager::instance()) gm->loadData(record());
}

void StartupFlow::Update() {
    // One frame after the load, as the start-up screen will do once it is built.
    if (loaded_) return;
    loaded_ = true;
    eng::SceneManager::LoadScene(nextSceneName);
}
