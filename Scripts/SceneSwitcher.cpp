#include "Scripts/SceneSwitcher.h"

#include "Engine/Scene.h"

void SceneSwitcher::Awake() {
    if (instance_) {
        eng::GameObject::Destroy(&gameObject());
        return;
    }
    instance_.Reset(this);
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
}

void SceneSwitcher::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

void SceneSwitcher::OpenCollectionPage() { StartCoroutine(OpenCollectionPage_Coroutine()); }

eng::Routine SceneSwitcher::OpenCollectionPage_Coroutine() {
    auto load = eng::SceneManager::LoadSceneAsync("MainMenu");
    while (!load->isDone) co_await eng::WaitForNextFrame{};
    // FIXME: open the album on the live main menu once the menu scene exists.
}
