#include "Scenes/Scenes.h"

#include "Engine/Resources.h"
#include "Scripts/GameIds.h"

#include "Engine/Scene.h"
#include "Engine/TextRenderer.h"

namespace scenes {

void RegisterAll() {
    // The font every scene's text is drawn in.
    eng::TextRenderer::SetFont(GameIdentity::UiFont());
    // The interface art is shared by every scene: a switch keeps it instead of decoding it again.
    eng::Resources::KeepAcrossScenes("UI");
    eng::SceneManager::Register(kStartup, [](eng::Scene&) { BuildStartup(); });
    eng::SceneManager::Register(SceneNames::MAIN_MENU, [](eng::Scene&) { BuildMainMenu(); });
    eng::SceneManager::Register(SceneNames::LEVEL, [](eng::Scene&) { BuildLevel(); });
    eng::SceneManager::Register(SceneNames::CHALLENGE_LEVEL, [](eng::Scene&) { BuildChallengeLevel(); });
    eng::SceneManager::Register(SceneNames::TUTORIAL_LEVEL_1, [](eng::Scene&) { BuildTutorialLevel1(); });
    eng::SceneManager::Register(SceneNames::TUTORIAL_LEVEL_2, [](eng::Scene&) { BuildTutorialLevel2(); });
}

}  // namespace scenes
