/*
 * Ties menu music to the component's enabled state: enabling stops sound effect 9 and starts track
 * 0, disabling stops that track, and without an AudioManager neither does anything.
 */
#include "Scripts/MainMenuAudioController.h"

#include "Scripts/SingleInstance.h"

#include "Scripts/AudioManager.h"

void MainMenuAudioController::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void MainMenuAudioController::OnEnable() {
    if (auto* audio = AudioManager::instance()) {
        audio->StopSFX(9);
        audio->PlayBGM(0);
    }
}

void MainMenuAudioController::OnDisable() {
    if (auto* audio = AudioManager::instance()) audio->StopBGM(0);
}

void MainMenuAudioController::OnDestroy() { ReleaseInstance(instance_, this); }
