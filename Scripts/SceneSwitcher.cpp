/*
 * Loads the main menu scene in a coroutine and opens the collection there. The object survives
 * scene changes, so the coroutine can go on after the old scene is gone.
 */
#include "Scripts/SceneSwitcher.h"
#include "Scripts/GameIds.h"

#include "Scripts/SingleInstance.h"

#include "Engine/Scene.h"
#include "Scripts/MainMenuManager.h"

void SceneSwitcher::Awake() { ClaimInstance(instance_, this, SceneChanges::Survive); }

void SceneSwitcher::OnDestroy() { ReleaseInstance(instance_, this); }

void SceneSwitcher::OpenCollectionPage() { StartCoroutine(OpenCollectionPage_Coroutine()); }

eng::Routine SceneSwitcher::OpenCollectionPage_Coroutine() {
    auto load = eng::SceneManager::LoadSceneAsync(SceneNames::MAIN_MENU);
    while (!load->isDone) co_await eng::WaitForNextFrame{};
    // Looked up after the load, when the new scene's menu can exist.
    if (auto* menu = MainMenuManager::instance()) menu->OpenCollection();
}
