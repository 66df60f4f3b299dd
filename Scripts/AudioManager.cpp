#include "Scripts/AudioManager.h"

#include "Engine/Scene.h"

void AudioManager::Awake() {
    if (instance_) {
        eng::GameObject::Destroy(&gameObject());
        return;
    }
    instance_.Reset(this);
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

// FIXME: the sound lists and the mixer come with the audio work; the callers are final.
void AudioManager::PlaySFX(int) {}
void AudioManager::PlaySFX_WithoutRandomPitch(int) {}
void AudioManager::RandomlyPlayCatMeow_CorrectClick() {}
void AudioManager::RandomlyPlayCatMeow_WrongClick() {}
void AudioManager::PlayEmergentCountdownSFX() {}
void AudioManager::StopSFX(int) {}
void AudioManager::PlayBGM(int) {}
void AudioManager::StopBGM(int) {}
void AudioManager::StopAllBGMs() {}
