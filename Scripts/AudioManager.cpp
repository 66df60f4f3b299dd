#include "Scripts/AudioManager.h"

#include "Scripts/SingleInstance.h"

#include "Engine/Scene.h"

void AudioManager::Awake() { ClaimInstance(instance_, this, SceneChanges::Survive); }

void AudioManager::OnDestroy() { ReleaseInstance(instance_, this); }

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
