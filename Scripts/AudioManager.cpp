/*
 * Turns an index into a sound source and starts or stops it, logging when a sound really starts or
 * is cut off. Every index passes through At(), whose null makes the call a no-op. Effects and
 * music sit in separate lists, so the same number means a different sound in each. Music keeps to
 * one track at a time because PlayBGM() first silences its whole list, while starting an effect
 * stops no other.
 */
#include "Scripts/AudioManager.h"

#include <cstdio>
#include <string>

#include "Engine/Log.h"
#include "Scripts/GameIds.h"
#include "Scripts/Random.h"
#include "Scripts/SingleInstance.h"

namespace {
void LogPlaySFX(int index, float pitch) {
    char line[64];
    std::snprintf(line, sizeof line, "AUDIO: play sfx %d pitch %.2f", index, pitch);
    eng::Log::Info(line);
}
}  // namespace

void AudioManager::Awake() { ClaimInstance(instance_, this, SceneChanges::Survive); }

void AudioManager::OnDestroy() { ReleaseInstance(instance_, this); }

// The size is cast to int to keep the comparison signed. Callers test the result for null, which
// also covers an empty slot in the list.
eng::AudioSource* AudioManager::At(const std::vector<eng::AudioSource*>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index];
}

void AudioManager::PlaySFX(int _sfxIndex) {
    eng::AudioSource* s = At(sfx, _sfxIndex);
    if (!s) return;
    s->pitch = Random::Range(0.85f, 1.15f);
    if (s->Play()) LogPlaySFX(_sfxIndex, s->playingPitch());
}

void AudioManager::PlaySFX_WithoutRandomPitch(int _sfxIndex) {
    eng::AudioSource* s = At(sfx, _sfxIndex);
    if (s && s->Play()) LogPlaySFX(_sfxIndex, s->playingPitch());
}

void AudioManager::RandomlyPlayCatMeow_CorrectClick() {
    PlaySFX(Random::Range(Sfx::CAT_MEOW_CORRECT_FIRST, Sfx::CAT_MEOW_CORRECT_END));
}

void AudioManager::RandomlyPlayCatMeow_WrongClick() {
    PlaySFX(Random::Range(Sfx::CAT_MEOW_WRONG_FIRST, Sfx::CAT_MEOW_WRONG_END));
}

void AudioManager::PlayEmergentCountdownSFX() {
    // The ticking runs on from where it is; it is never restarted while it plays.
    if (!IsSFXPlaying(Sfx::EMERGENT_TICKING)) PlaySFX(Sfx::EMERGENT_TICKING);
}

void AudioManager::StopSFX(int _sfxIndex) {
    eng::AudioSource* s = At(sfx, _sfxIndex);
    if (!s) return;
    // Asked before Stop(), so that stopping a silent source leaves no log line.
    if (s->isPlaying()) eng::Log::Info("AUDIO: stop sfx " + std::to_string(_sfxIndex));
    s->Stop();
}

void AudioManager::PlayBGM(int _bgmIndex) {
    StopAllBGMs();
    eng::AudioSource* s = At(bgm, _bgmIndex);
    if (s && s->Play()) eng::Log::Info("AUDIO: play bgm " + std::to_string(_bgmIndex));
}

void AudioManager::StopBGM(int _bgmIndex) {
    eng::AudioSource* s = At(bgm, _bgmIndex);
    if (!s) return;
    if (s->isPlaying()) eng::Log::Info("AUDIO: stop bgm " + std::to_string(_bgmIndex));
    s->Stop();
}

// Goes through StopBGM(), so each track that was playing gets its own stop line and null slots are
// passed over.
void AudioManager::StopAllBGMs() {
    for (int i = 0; i < static_cast<int>(bgm.size()); ++i) StopBGM(i);
}

bool AudioManager::IsSFXPlaying(int _sfxIndex) const {
    eng::AudioSource* s = At(sfx, _sfxIndex);
    return s && s->isPlaying();
}

bool AudioManager::IsBGMPlaying(int _bgmIndex) const {
    eng::AudioSource* s = At(bgm, _bgmIndex);
    return s && s->isPlaying();
}
