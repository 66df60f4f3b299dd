#include "Scripts/StartupFlow.h"

#include "Engine/Scene.h"
#include "Scripts/GameManager.h"

void StartupFlow::Start() {
    // A new game every run until saves are read; the chapter records then live on in GameManager.
    GameProgressionData record;
    if (auto* gm = GameManager::instance()) gm->loadData(record);
}

void StartupFlow::Update() {
    // One frame after the load, as the start-up screen will do once it is built.
    if (loaded_) return;
    loaded_ = true;
    eng::SceneManager::LoadScene(nextSceneName);
}
