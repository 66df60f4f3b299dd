/*
 * Start hands control to TapTapManager, and Update idles until StartLoading sets
 * hasCompletedLogin. From then on the bar gains the elapsed seconds each frame, and reaching its
 * maximum requests the next scene.
 */
#include "Scripts/LoadingManager.h"

#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Scripts/SingleInstance.h"
#include "Scripts/TapTap/TapTapManager.h"

void LoadingManager::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void LoadingManager::OnDestroy() { ReleaseInstance(instance_, this); }

void LoadingManager::Start() {
    if (auto* taptap = TapTapManager::instance()) taptap->Initialize();
}

void LoadingManager::Update() {
    if (!hasCompletedLogin) return;
    eng::Slider* bar = progressBar.get();
    if (!bar) return;
    bar->SetValue(bar->value() + eng::Time::deltaTime());
    // An exact match works because a full bar stays at its maximum, so this holds again on later
    // frames too.
    if (bar->value() == bar->maxValue) LoadNextScene();
}

void LoadingManager::LoadNextScene() {
    // The bar stays full until the scene changes at the end of the frame: ask once.
    if (sceneRequested_) return;
    // Set before the request, so the calls Update makes in the remaining frames return early.
    sceneRequested_ = true;
    eng::SceneManager::LoadScene(nextSceneName);
}

void LoadingManager::ShowLoginButton(bool _value) {
    if (auto* b = loginButton.get()) b->SetActive(_value);
}

void LoadingManager::SetKidExitDescription(const std::string& _description) {
    if (auto* t = kidExitDescription.get()) t->text = _description;
}

void LoadingManager::ShowKidExitPanel(bool _value) {
    if (auto* p = kidExitPanel.get()) p->SetActive(_value);
}

void LoadingManager::StartLoading() {
    // This flag releases Update; showing the bar alone would not move it.
    hasCompletedLogin = true;
    if (auto* bar = progressBar.get()) bar->gameObject().SetActive(true);
    ShowLoginButton(false);
}

void LoadingManager::CloseKidExitPanel() { ShowKidExitPanel(false); }

void LoadingManager::QuitGame() { eng::Application::Quit(); }
