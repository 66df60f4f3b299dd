#include "Scripts/MainMenuAudioController.h"

#include "Scripts/AudioManager.h"

void MainMenuAudioController::Awake() {
    if (instance_) {
        eng::GameObject::Destroy(&gameObject());
        return;
    }
    instance_.Reset(this);
}

void MainMenuAudioController::OnEnable() {
    if (auto* audio = AudioManager::instance()) {
        audio->StopSFX(9);
        audio->PlayBGM(0);
    }
}

void MainMenuAudioController::OnDisable() {
    if (auto* audio = AudioManager::instance()) audio->StopBGM(0);
}

void MainMenuAudioController::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}
