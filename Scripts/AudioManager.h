// All sound goes through here: effects and music tracks by their index in two lists.
// An index at or beyond the end of a list is ignored (PlayBGM still stops the tracks first).
#pragma once
#include <vector>

#include "Engine/AudioSource.h"
#include "Engine/Object.h"

// The mixer levels the two lists play through; the settings switches drive them.
inline constexpr const char* MUSIC_MIXER_LEVEL = "Music";
inline constexpr const char* SFX_MIXER_LEVEL = "SFX";

class AudioManager : public eng::Component {
public:
    static AudioManager* instance() { return instance_.get(); }

    std::vector<eng::AudioSource*> sfx;  // the sound effects, set in the scene
    std::vector<eng::AudioSource*> bgm;  // the music tracks, set in the scene

    void PlaySFX(int _sfxIndex);
    void PlaySFX_WithoutRandomPitch(int _sfxIndex);
    void RandomlyPlayCatMeow_CorrectClick();
    void RandomlyPlayCatMeow_WrongClick();
    void PlayEmergentCountdownSFX();
    void StopSFX(int _sfxIndex);
    void PlayBGM(int _bgmIndex);
    void StopBGM(int _bgmIndex);
    void StopAllBGMs();

    bool IsSFXPlaying(int _sfxIndex) const;
    bool IsBGMPlaying(int _bgmIndex) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::AudioSource* At(const std::vector<eng::AudioSource*>& list, int index);
    static inline eng::Ref<AudioManager> instance_;
};
