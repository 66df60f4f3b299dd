// The start-up scene: the long-lived controllers, the start-up load and the start-up screen.
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/UI.h"
#include "Scenes/Scenes.h"
#include "Scenes/UiKit.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/GameManager.h"
#include "Scripts/SaveAndLoad/SavaManager.h"
#include "Scripts/SceneSwitcher.h"
#include "Scripts/SettingsManager.h"

namespace scenes {

namespace {
// A save file's name from the deployment settings: a plain name inside the data directory.
std::string SaveFileName(const char* key, const std::string& fallback) {
    std::string name = DeploymentSettings::Text("saves", key, fallback);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        eng::Log::Error(std::string("SETTINGS: deployment saves.") + key + " must be a plain file name; using " + fallback);
        return fallback;
    }
    return name;
}
}  // namespace

void BuildStartup() {
    auto* gmObj = eng::GameObject::Create("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->floatingText = FloatingTextTemplate();
    // The network clock's source: any public web server whose answers carry a Date header.
    gm->baiduUrl = DeploymentSettings::Text("network", "timeUrl", "https://www.baidu.com/");
    eng::GameObject::Create("SettingsManager")->AddComponent<SettingsManager>();
    auto* saves = eng::GameObject::Create("SavaManager")->AddComponent<SavaManager>();
    saves->settingsFileName = SaveFileName("settingsFileName", "settingsData.json");
    saves->gameProgressionFileName = SaveFileName("gameProgressionFileName", "gameProgressionData.json");
    BuildAudioManager();
    eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    eng::GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    BuildLoadingScreen();
}

}  // namespace scenes
