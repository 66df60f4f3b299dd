// The start-up scene: the long-lived controllers, the start-up load and the start-up screen.
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/UI.h"
#include "Scenes/Scenes.h"
#include "Scenes/UiKit.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/GameManager.h"
#include "Scripts/SaveAndLoad/SavaManager.h"
#include "Scripts/SceneSwitcher.h"
#include "Scripts/SettingsManager.h"

namespace scenes {

namespace {
eng::Prefab FloatingTextTemplate() {
    return {"FloatingText", [](eng::GameObject& root) {
                root.AddComponent<eng::RectTransform>()->At({0.5f, 0.5f}, {0, 380}, {940, 130});
                auto* bg = root.AddComponent<eng::Image>();
                bg->sprite = ui::Art("UI/ButtonGrey", 60);
                bg->type = eng::Image::Type::Sliced;
                bg->color = {0.25f, 0.16f, 0.1f, 0.88f};
                bg->raycastTarget = false;
                auto* label = ui::Label(&root, "Text", "", 46, ui::kWhite, eng::TextAnchor::MiddleCenter, true);
                ui::Rect(&label->gameObject()).Stretch(30, 6, 30, 10);
                auto* anim = root.AddComponent<eng::Animator>();
                anim->states.push_back(ui::FloatUpAndFade(1.8f));
                root.AddComponent<PopupFloatingTextFX>();
            }};
}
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
    eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    eng::GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    BuildLoadingScreen();
}

}  // namespace scenes
