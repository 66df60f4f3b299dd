#include "Scripts/StartupFlow.h"

#include "Engine/Scene.h"
#include "Scripts/GameManager.h"
#include "Scripts/SettingsManager.h"

void StartupFlow::Start() {
    // A new game every run until saves are read; the chapter records then live on in GameManager.
    GameProgressionData record;
    if (auto* gm = GameManager::instance()) gm->loadData(record);
    // The default settings: music, sound effects and vibration all on.
    if (auto* settings = SettingsManager::instance(); settings && settings->settingsDictionary.empty())
        for (const char* key : {"Music", "SoundFX", "Vibration"}) settings->SetSetting(key, true);
}

void StartupFlow::Update() {
    // One frame after the load, as the start-up screen will do once it is built.
    if (loaded_) return;
    loaded_ = true;
    eng::SceneManager::LoadScene(nextSceneName);
}
