/*
 * Ties the menu music to this object's active state, so other code silences it by deactivating the
 * object.
 */
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/GameIds.h"

#include "Scripts/SingleInstance.h"

#include "Scripts/AudioManager.h"

void MainMenuAudioController::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void MainMenuAudioController::OnEnable() {
    if (auto* audio = AudioManager::instance()) {
        // Stopped before the music starts, so a ticking still running does not sound over the
        // menu.
        audio->StopSFX(Sfx::EMERGENT_TICKING);
        audio->PlayBGM(Bgm::MAIN_MENU);
    }
}

void MainMenuAudioController::OnDisable() {
    if (auto* audio = AudioManager::instance()) audio->StopBGM(Bgm::MAIN_MENU);
}

void MainMenuAudioController::OnDestroy() { ReleaseInstance(instance_, this); }
