#include "Scripts/StartupFlow.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Scripts/SaveAndLoad/SavaManager.h"

void StartupFlow::Update() {
    // One frame after the load, as the start-up screen will do once it is built.
    if (loaded_) return;
    loaded_ = true;
    auto* saves = SavaManager::instance();
    std::string next = saves && !saves->nextSceneName().empty() ? saves->nextSceneName() : "Level1-1";
    eng::Log::Info("STARTUP: next scene \"" + next + "\"");
    if (!eng::SceneManager::IsRegistered(next)) {
        // Until every scene is built, the level scene plays the selected level instead.
        eng::Log::Info("STARTUP: no scene \"" + next + "\" yet; opening \"Level\"");
        next = "Level";
    }
    eng::SceneManager::LoadScene(next);
}
